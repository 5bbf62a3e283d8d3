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

}  // namespace AssetGen
