#pragma once
// The windows are laid out in twips; the screen counts pixels, 15 twips to
// a pixel (96 dots per inch).
namespace desktop {

inline constexpr int TwipsPerPixel = 15;

// Nearest pixel, halves away from zero.
inline int toPixels(int twips) {
    return (twips >= 0 ? twips + TwipsPerPixel / 2 : twips - TwipsPerPixel / 2) / TwipsPerPixel;
}

inline int toTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

}  // namespace desktop
