// The console texts of a copy run that are longer than one line.
#pragma once

namespace tilecopa {

inline constexpr const char* kBanner = "\nTilecopa. Ver.0.9, Aug 24 2001, Velk";

inline constexpr const char* kUsage =
    "\nUsage:\n TILECOPA SF TF OF SX SY TX TY DX DY SL TL\n"
    "  SF - Source file name - decompressed h3m\n"
    "  TF - Target file name - decompressed h3m\n"
    "  OF - Output file name - to be created as decompressed h3m\n"
    "  SX - start X position of SF map\n"
    "  SY - start Y position of SF map\n"
    "  TX - start X position of TF map\n"
    "  TY - start Y position of TF map\n"
    "  DX - X size of map to copy (0=All)\n"
    "  DY - Y size of map to copy (0=All)\n"
    "  SL - ground(0)/underground(1) map level of SF\n"
    "  TL - ground(0)/underground(1) map level of TF";

}  // namespace tilecopa
