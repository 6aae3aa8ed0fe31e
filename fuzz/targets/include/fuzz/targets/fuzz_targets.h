// The bodies of the fuzz targets: each takes arbitrary bytes, feeds them to one reader of
// outside input and must return normally, whatever the bytes. The libFuzzer entry points
// (fuzz/entry_*.cpp) and the regression test that replays every kept input (tests/fuzz) both
// call these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace skyvolley::fuzz {

// A scene and a template from the text, against the real content folder and registry, each
// built into a scratch scene as --check-content does.
void ContentText(const std::uint8_t* data, std::size_t size);
// An input script.
void ScriptText(const std::uint8_t* data, std::size_t size);
// A preference store file holding the bytes, opened, read, written, updated and closed.
void StoreFile(const std::uint8_t* data, std::size_t size);
// A store whose rows the text gives, one "key=type:value" a line (type int, float or string, the
// value bound as an integer, a real or text as it parses, so a row may hold what its type does
// not), read by the game's readers: cash, record and levels with their prices and labels, a
// purchase of each level and the video reward, the settings, the choices, and the window state
// placed on two displays. A level the shop cannot reach must never price a level below its
// first price.
void StoredValues(const std::uint8_t* data, std::size_t size);
// The declared size of an SVG document and the sprite size limits.
void SvgText(const std::uint8_t* data, std::size_t size);

// Where ContentText finds content/ (set once before the first call).
void SetContentRoot(const std::filesystem::path& root);

}  // namespace skyvolley::fuzz
