// The address of an application's page in the platform store.
#pragma once

#include <string>
#include <string_view>

namespace AdNetworks {

// Percent-encodes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~, so that a
// value cannot add a query key or a fragment to the address it goes into.
std::string PercentEncode(std::string_view text);

// "https://<host>/store/apps/details?id=<package, percent-encoded>".
std::string StorePageUrl(std::string_view host, std::string_view packageName);

}  // namespace AdNetworks
