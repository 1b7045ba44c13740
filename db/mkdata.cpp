// Creates a new Data folder beside a program: `daiji-mkdata <program folder>`.
#include "db/datafolder.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program takes exactly one argument. It exits with 2 on wrong usage, 1 when create
    // throws, and 0 once the folder exists.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: daiji-mkdata <program folder>\n");
        return 2;
    }
    try {
        datafolder::create(args.at(1));
    } catch (const std::exception &error) {
        // The message of the thrown exception is printed as it stands.
        std::fprintf(stderr, "daiji-mkdata: %s\n", error.what());
        return 1;
    }
    std::printf("created %s/Data\n", qPrintable(args.at(1)));
    return 0;
}
