// Writes the program's icon as a PNG of the given size, for the icon theme
// of the desktop entry (run by the build):
//   qv_program_icon SIZE OUT.png
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "resources/main_resources.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SIZE OUT.png\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 512) {
    std::fprintf(stderr, "%s: size %s is not 16 to 512\n", argv[0], argv[1]);
    return 2;
  }
  if (!resources::ProgramIconImage(size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
