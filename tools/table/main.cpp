// oskaplot-table: the table files of many data files without opening a window.
#include <QCoreApplication>
#include <iostream>

#include "tools/table/table_tool.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("oskaplot-table"));
    std::ios::sync_with_stdio(false);
    return oskaplot::runTableTool(QCoreApplication::arguments(), oskaplot::systemDecimalSeparator(),
                                  std::cout, std::cerr);
}
