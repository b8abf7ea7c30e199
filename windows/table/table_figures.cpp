/*
 * Builds the table's figure entry once, on first use, covering the window's whole design area. Its
 * callback prints the table anew from the data, separator and date it is given; the annotation
 * callback is left empty.
 */
#include "windows/table/table_figures.h"

#include "core/views/table/table_content.h"
#include "windows/table/table_drawing.h"

namespace oskaplot {

const ViewFigures& tableFigures() {
    static const ViewFigures figures{
        "table",
        {{"table",
          "tableSurface",
          0,
          0,
          kTableDesignWidth,
          kTableDesignHeight,
          false,
          false,
          alwaysShown,
          [](Canvas& canvas, const Evaluation& data, const FigureInputs& inputs) {
              printTableText(canvas, printedTable(data, inputs.decimalSeparator, inputs.today));
          },
          {}}}};
    return figures;
}

}  // namespace oskaplot
