// The grids of the "Combinazioni" and "Probabilita'" pages.
#pragma once

#include "tables/tables_core.hpp"

class QTableWidget;

namespace sortilux::tables {

// Dresses a grid of `rows` rows and one column per kind of win: fixed row heights and
// column widths, the headings in a heading row that stays in view.
void SetUpReferenceGrid(QTableWidget* grid, int rows);

// Fills the grid with its texts; row 0 holds the headings.
void ShowReferenceCells(QTableWidget* grid, const GridTexts& texts);

}  // namespace sortilux::tables
