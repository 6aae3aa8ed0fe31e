// The value parsers of the built-in setting types.
#include "engine/content/fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace eng {
namespace {

// In bytes; the "..." is added on top, so a shortened text can reach 43.
constexpr std::size_t kDescribeLimit = 40;

// A number that fits a float (JSON has no infinities, but 1e39 overflows one).
std::optional<float> ReadFloat(const Json& j) {
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  // Written as a negated <= so that NaN is refused too. The test must precede the cast, which is
  // undefined for a double beyond the float range.
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    return std::nullopt;
  }
  return static_cast<float>(d);
}

// A number with no fractional part (2 or 2.0) as a 64-bit value, if it has one.
std::optional<std::int64_t> ReadWhole(const Json& j) {
  // Comes before the is_number_integer test, which is also true for unsigned values. A value above
  // the signed maximum is pinned to it instead of wrapping to a negative, so the callers' range
  // checks still refuse it.
  if (j.is_number_unsigned()) {
    const std::uint64_t u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(u);
  }
  if (j.is_number_integer()) return j.get<std::int64_t>();
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (std::trunc(d) != d) return std::nullopt;
    // Beyond ±2^62 the exact value no longer matters: it is out of every range we check.
    if (std::fabs(d) > 4.6e18)
      return d < 0 ? std::numeric_limits<std::int64_t>::min()
                   : std::numeric_limits<std::int64_t>::max();
    // The limit above lies below 2^63 (about 9.22e18), so this cast cannot overflow.
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

// [x, y] or [x, y, z] of floats; nullopt for any other shape.
std::optional<Vec3> ReadVector(const Json& j, std::size_t minSize, std::size_t maxSize) {
  // maxSize must not exceed 3, the room in xyz. A missing z stays 0.
  if (!j.is_array() || j.size() < minSize || j.size() > maxSize) return std::nullopt;
  float xyz[3] = {0.0f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < j.size(); ++i) {
    std::optional<float> v = ReadFloat(j[i]);
    if (!v) return std::nullopt;
    xyz[i] = *v;
  }
  return Vec3{xyz[0], xyz[1], xyz[2]};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ReadHexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  std::uint8_t channels[4] = {255, 255, 255, 255};
  // "#FF8000" has 7 characters, so c runs from 0 to 2 and gives 255, 8 * 16 + 0 = 128 and 0; alpha
  // keeps its 255. With 9 characters a fourth round reads alpha.
  for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
    const int high = HexDigit(text[1 + c * 2]);
    const int low = HexDigit(text[2 + c * 2]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[c] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> ReadChannelList(const Json& j) {
  // Also keeps the loop within the four channels. Values outside 0..255 are refused, not clamped,
  // and 128.0 is as good as 128.
  if (j.size() != 3 && j.size() != 4) return std::nullopt;
  std::uint8_t channels[4] = {255, 255, 255, 255};
  for (std::size_t c = 0; c < j.size(); ++c) {
    std::optional<std::int64_t> v = ReadWhole(j[c]);
    if (!v || *v < 0 || *v > 255) return std::nullopt;
    channels[c] = static_cast<std::uint8_t>(*v);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::string DescribeJson(const Json& value) {
  // The replace handler matters because the default one throws on invalid UTF-8, and this text is
  // needed for reporting bad input.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() <= kDescribeLimit) return text;
  // If a two-byte character fills bytes 39 and 40, text[40] is its second byte, so the cut moves
  // back to 39 and the whole character is dropped.
  std::size_t cut = kDescribeLimit;
  // Never split a UTF-8 sequence: back up to the first byte of the character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "...";
}

// Refuses the shapes that have an empty name between slashes: "arm/hand" passes, "/arm", "arm/"
// and "arm//hand" do not. Whether the object exists is found out at build time.
bool IsObjectPath(const Json& value) {
  if (!value.is_string()) return false;
  const std::string& path = value.get_ref<const std::string&>();
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  return path.find("//") == std::string::npos;
}

namespace {

// A bound as a reader writes it: 300, 0.5, 1e+06.
std::string BoundText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

}  // namespace

Result<> CheckRange(const Json& j, const Within& range, bool whole) {
  // NaN fails both comparisons, so a value that is no number drops through to the error. Both
  // bounds are inclusive, and `whole` changes only the wording.
  const double value = j.is_number() ? j.get<double>() : std::nan("");
  if (value >= range.least && value <= range.most) return {};
  return Error{"", std::string("expected ") + (whole ? "a whole number" : "a number") + " from " +
                       BoundText(range.least) + " to " + BoundText(range.most) + ", got " +
                       DescribeJson(j)};
}

std::optional<Setter<int>> FieldCodec<int>::Parse(const Json& j, ParseContext& ctx) {
  const std::optional<std::int64_t> whole = ReadWhole(j);
  if (!whole) {
    ctx.Error("expected an integer, got " + DescribeJson(j));
    return std::nullopt;
  }
  // Compared as 64-bit values, before narrowing: 3000000000 is refused here, as are the pinned
  // values from ReadWhole.
  if (*whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max()) {
    ctx.Error("expected an integer from -2147483648 to 2147483647, got " + DescribeJson(j));
    return std::nullopt;
  }
  return ConstantSetter(static_cast<int>(*whole));
}

std::optional<Setter<float>> FieldCodec<float>::Parse(const Json& j, ParseContext& ctx) {
  if (!j.is_number()) {
    ctx.Error("expected a number, got " + DescribeJson(j));
    return std::nullopt;
  }
  const std::optional<float> value = ReadFloat(j);
  if (!value) {
    ctx.Error("expected a number within the float range, got " + DescribeJson(j));
    return std::nullopt;
  }
  return ConstantSetter(*value);
}

std::optional<Setter<Vec2>> FieldCodec<Vec2>::Parse(const Json& j, ParseContext& ctx) {
  // Exactly two: a third number is an error, not silently dropped.
  const std::optional<Vec3> v = ReadVector(j, 2, 2);
  if (!v) {
    ctx.Error("expected [x, y] with numbers, got " + DescribeJson(j));
    return std::nullopt;
  }
  return ConstantSetter(v->xy());
}

std::optional<Setter<Vec3>> FieldCodec<Vec3>::Parse(const Json& j, ParseContext& ctx) {
  const std::optional<Vec3> v = ReadVector(j, 2, 3);
  if (!v) {
    ctx.Error("expected [x, y] or [x, y, z] with numbers, got " + DescribeJson(j));
    return std::nullopt;
  }
  return ConstantSetter(*v);
}

std::optional<Setter<Color>> FieldCodec<Color>::Parse(const Json& j, ParseContext& ctx) {
  std::optional<Color> color;
  // A value that is neither string nor array leaves the colour empty and gets the same message as
  // a malformed one.
  if (j.is_string()) color = ReadHexColor(j.get<std::string>());
  if (j.is_array()) color = ReadChannelList(j);
  if (!color) {
    ctx.Error(
        "expected a colour \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or [r, g, b, a] with channels "
        "0..255, got " +
        DescribeJson(j));
    return std::nullopt;
  }
  return ConstantSetter(*color);
}

std::optional<Setter<Ref<SceneObject>>> FieldCodec<Ref<SceneObject>>::Parse(const Json& j,
                                                                            ParseContext& ctx) {
  // An explicit null is valid and sets an empty reference.
  if (j.is_null()) return ConstantSetter(Ref<SceneObject>{});
  if (!IsObjectPath(j)) {
    ctx.Error(kExpectedObjectPath + DescribeJson(j));
    return std::nullopt;
  }
  // The lookup waits for the build, when the objects exist. The path is copied into the setter, so
  // it does not depend on the JSON staying alive. If nothing is found, the target keeps the value
  // it had.
  return Setter<Ref<SceneObject>>(
      [path = j.get<std::string>()](Ref<SceneObject>& target, const BuildContext& b) {
        SceneObject* object = b.FindObject(path);
        if (object == nullptr) {
          b.Error("no object at path \"" + path + "\"");
          return;
        }
        target = Ref<SceneObject>(object);
      });
}

// Judges the text alone, without touching the disk. A ".." is refused even where the path would
// stay inside, as in "scenes/../a.json"; links are left to ResolvesInsideRoot.
bool IsContentPath(std::string_view path) {
  if (path.empty()) return false;
  const std::filesystem::path p(path);
  // On Windows "C:a.json" has a root name without being absolute, hence the separate tests.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const std::filesystem::path& step : p) {
    if (step == "..") return false;
  }
  return true;
}

// Resolves links on both sides, then compares step by step, so "/data/content2" does not count as
// inside "/data/content" as it would by text prefix. The target need not exist; a path that cannot
// be resolved counts as outside.
bool ResolvesInsideRoot(const std::filesystem::path& root, const std::filesystem::path& relative) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::weakly_canonical(root, ec);
  if (ec) return false;
  const std::filesystem::path target = std::filesystem::weakly_canonical(root / relative, ec);
  if (ec) return false;
  auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  return b == base.end();
}

}  // namespace eng
