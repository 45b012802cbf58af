// Tilecopa: copies a rectangle of Tiles and the objects on it from one unpacked map into
// another and writes the result as a third map.
//
//   Tilecopa SF TF OF SX SY TX TY DX DY SL TL
#include <iostream>
#include <string>
#include <vector>

#include "tilecopa/copy/run_copy.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv, argv + argc);
  const int status = tilecopa::run_copy(args, std::cout, tilecopa::WaitForKey);
  std::cout.flush();
  return status;
}
