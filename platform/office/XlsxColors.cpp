/*
 * Turns the colour elements of an .xlsx styles part into colour values. The constructor reads the
 * theme's colour scheme once, along with the workbook's indexed palette or, when the workbook has
 * none, the standard one. Color then resolves each element by its rgb, theme or indexed attribute,
 * in that order of preference, and applies any tint. Anything it cannot resolve gives the caller's
 * automatic colour.
 */
#include "platform/office/XlsxColors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graphics/Colors.h"
#include "platform/office/XmlChild.h"

namespace {
// The theme's colours in the order its part lists them: dark 1, light 1, dark 2, light 2, six
// accents, hyperlink, followed hyperlink; the default theme's values.
constexpr const char* kSchemeNames[] = {"dk1",     "lt1",     "dk2",     "lt2",     "accent1", "accent2",
                                        "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};
constexpr int kDefaultTheme[] = {0x000000, 0xFFFFFF, 0x1F497D, 0xEEECE1, 0x4F81BD, 0xC0504D,
                                 0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646, 0x0000FF, 0x800080};
// Sizes the listed array in the constructor and bounds its loop over kSchemeNames and
// kDefaultTheme, which both hold this many entries.
constexpr int kThemeColors = 12;

// The standard palette of 64 that indexed colours name.
constexpr int kStandardPalette[] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x000000, 0xFFFFFF, 0xFF0000,
    0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080,
    0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080,
    0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99,
    0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99, 0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699,
    0x969696, 0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

constexpr double kChannelMax = 255;

// Red, green and blue of a hexadecimal colour; files write an alpha byte before them.
constexpr unsigned long kRgbMask = 0xFFFFFF;
// strtoul stops at the first non-hex character and gives 0 for text with no digits; the mask drops
// the alpha byte, so "FF123456" becomes 0x123456.
int Hex(const char* Text) { return static_cast<int>(std::strtoul(Text, nullptr, 16) & kRgbMask); }

// Gives one channel of a hue-saturation-lightness colour: T is first wrapped into 0..1, then
// mapped piecewise between P and Q.
double HueToChannel(double P, double Q, double T) {
  if (T < 0) T += 1;
  if (T > 1) T -= 1;
  if (T < 1.0 / 6) return P + (Q - P) * 6 * T;
  if (T < 1.0 / 2) return Q;
  if (T < 2.0 / 3) return P + (Q - P) * (2.0 / 3 - T) * 6;
  return P;
}

// The tint moves the colour's lightness towards black (below 0) or white (above 0).
int Tinted(int Rgb, double Tint) {
  // Converts to hue, saturation and lightness, each in 0..1, changes only the lightness, then
  // converts back.
  const double r = (Rgb >> 16 & 0xFF) / kChannelMax, g = (Rgb >> 8 & 0xFF) / kChannelMax,
               b = (Rgb & 0xFF) / kChannelMax;
  const double high = std::max({r, g, b}), low = std::min({r, g, b});
  double lightness = (high + low) / 2, saturation = 0, hue = 0;
  // A grey (all channels equal) keeps hue and saturation at 0.
  if (high != low) {
    const double d = high - low;
    saturation = lightness > 0.5 ? d / (2 - high - low) : d / (high + low);
    if (high == r)
      hue = (g - b) / d + (g < b ? 6 : 0);
    else if (high == g)
      hue = (b - r) / d + 2;
    else
      hue = (r - g) / d + 4;
    hue /= 6;
  }
  // With lightness 0.5, a tint of -0.25 gives 0.375 and a tint of 0.25 gives 0.5 × 0.75 + 0.25 =
  // 0.625.
  lightness = Tint < 0 ? lightness * (1 + Tint) : lightness * (1 - Tint) + Tint;
  double channels[3] = {lightness, lightness, lightness};
  if (saturation != 0) {
    const double q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double p = 2 * lightness - q;
    channels[0] = HueToChannel(p, q, hue + 1.0 / 3);
    channels[1] = HueToChannel(p, q, hue);
    channels[2] = HueToChannel(p, q, hue - 1.0 / 3);
  }
  int result = 0;
  // Each channel is clamped, scaled to 0..255 and rounded, then packed red first into 0xRRGGBB.
  for (double c : channels) result = result << 8 | static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * kChannelMax));
  return result;
}
}  // namespace

TXlsxPalette::TXlsxPalette(const pugi::xml_document& Theme, const pugi::xml_node& StyleSheet) {
  // A missing node along this path leaves scheme empty, so every entry falls back to
  // kDefaultTheme.
  pugi::xml_node scheme = LocalChild(LocalChild(LocalChild(Theme, "theme"), "themeElements"), "clrScheme");
  int listed[kThemeColors];
  for (int i = 0; i < kThemeColors; ++i) {
    pugi::xml_node entry = LocalChild(scheme, kSchemeNames[i]);
    pugi::xml_node rgb = LocalChild(entry, "srgbClr"), system = LocalChild(entry, "sysClr");
    listed[i] = rgb      ? Hex(rgb.attribute("val").value())
                : system ? Hex(system.attribute("lastClr").as_string("000000"))
                         : kDefaultTheme[i];
  }
  // The styles number the first two pairs light before dark.
  FTheme = {listed[1], listed[0], listed[3], listed[2]};
  // FTheme keeps all twelve colours; only the first four are reordered, and the rest keep the
  // scheme's order.
  FTheme.insert(FTheme.end(), listed + 4, listed + kThemeColors);
  for (pugi::xml_node c : StyleSheet.child("colors").child("indexedColors").children("rgbColor"))
    FIndexed.push_back(Hex(c.attribute("rgb").value()));
  // An empty or missing indexedColors list uses the standard 64 colours.
  if (FIndexed.empty()) FIndexed.assign(std::begin(kStandardPalette), std::end(kStandardPalette));
}

int TXlsxPalette::Color(const pugi::xml_node& Element, int Automatic) const {
  if (!Element || Element.attribute("auto").as_bool()) return Automatic;
  int rgb = 0;
  if (auto value = Element.attribute("rgb")) {
    rgb = Hex(value.value());  // the file writes an alpha byte before red, green and blue
  } else if (auto theme = Element.attribute("theme")) {
    const unsigned index = theme.as_uint();
    // A theme index past the list gives the automatic colour rather than reading out of range.
    if (index >= FTheme.size()) return Automatic;
    rgb = FTheme[index];
  } else if (auto indexed = Element.attribute("indexed")) {
    const unsigned index = indexed.as_uint();
    if (index >= FIndexed.size()) return Automatic;
    rgb = FIndexed[index];
  } else {
    return Automatic;
  }
  // An absent tint reads as 0 and leaves the colour as it is; other tints are limited to -1..1.
  if (const double tint = Element.attribute("tint").as_double(); tint != 0)
    rgb = Tinted(rgb, std::clamp(tint, -1.0, 1.0));
  return RGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}
