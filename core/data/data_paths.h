// The paths formed from the chosen file: the data file itself, the table file that is written
// beside it, the PDF file a view's hardcopy is offered as and the files its pictures are saved as.
#pragma once

#include <string>
#include <string_view>

namespace oskaplot {

// directory + "/" + file name; no second "/" when the directory already ends with one, and the
// bare name when the directory is empty.
std::string dataFilePath(std::string_view directory, std::string_view fileName);

// The same path with the file name's extension ".dat" (any letter case) replaced by ".tab", or
// ".tab" appended when the name has no such extension. Directories are never changed.
std::string tableFilePath(std::string_view dataFile);

// Where a view offers its hardcopy as a PDF file when no printer is found: beside the data file,
// named after the file name without its last extension and the view ("/data/P1.dat" and
// "table" give "/data/P1-table.pdf"); a name without a directory stays in "./". The bare
// "table.pdf" when the name has nothing before its last dot.
std::string hardcopyPdfPath(std::string_view dataFile, std::string_view viewName);

// Where a picture of a view is offered as a figure file, named and placed as the hardcopy, with
// the picture's name and the format's extension: "/data/P1.dat", "graphics", "x-migration" and
// "svg" give "/data/P1-graphics-x-migration.svg".
std::string figureFilePath(std::string_view dataFile, std::string_view viewName,
                           std::string_view pictureName, std::string_view extension);

}  // namespace oskaplot
