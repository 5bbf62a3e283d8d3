#pragma once
// The generator's parts, one per family of assets; each saves its files through the sink.

#include "asset_sink.h"

namespace AssetGen {

void GenerateCards(AssetSink& sink);     // faces, jokers, backs, front, shadows, group markers
void GenerateThemes(AssetSink& sink);    // table felts, theme previews and swatches
void GenerateUiArt(AssetSink& sink);     // buttons, panels, badges, glows, bars, overlays
void GenerateIcons(AssetSink& sink);     // the icon set
void GeneratePictures(AssetSink& sink);  // player cameos, results, joker packs, joker powers
void GenerateSounds(AssetSink& sink);    // every sound effect
void GenerateAppIcon(AssetSink& sink);   // the desktop icon at every size, and as SVG

// The application icon, `size` pixels square, at the current transform.
void DrawAppIcon(cairo_t* cr, double size);

}  // namespace AssetGen
