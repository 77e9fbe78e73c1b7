// velandoria-fontname: writes a copy of a TrueType font under another family name, so
// that the program's embedded faces form one private family no installed font shares.
//
// Usage: velandoria-fontname INPUT_TTF OUTPUT_TTF FAMILY

#include "font_family_name.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: velandoria-fontname INPUT_TTF OUTPUT_TTF FAMILY\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velandoria-fontname: cannot read %s\n", argv[1]);
        return 1;
    }
    const velandoria::RenamedFont renamed =
        velandoria::renameFontFamily(input.readAll(), QString::fromLocal8Bit(argv[3]));
    if (!renamed.error.isEmpty()) {
        std::fprintf(stderr, "velandoria-fontname: %s: %s\n", argv[1], qPrintable(renamed.error));
        return 1;
    }
    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly) || output.write(renamed.font) != renamed.font.size()
        || !output.commit()) {
        std::fprintf(stderr, "velandoria-fontname: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
