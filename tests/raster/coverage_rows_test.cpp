// The coverage rasterizer gives each row the same coverage whatever order the rows are asked in
// (it reuses the last row when a row's spans repeat it) and whichever columns of the grid it
// covers (a layer asks only for the columns on its target).
#include "coverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace LedControl;

namespace {

// Every pixel's coverage of row j in columns [from, to), zero where the row lists none.
std::vector<int> Row(CoverageRasterizer &rasterizer, int j, int from, int to)
{
    const CoverageRow row = rasterizer.Row(j);
    std::vector<int> values;
    for (int i = from; i < to; ++i)
        values.push_back(i >= row.from && i <= row.to ? row.At(i) : 0);
    return values;
}

struct ShapeCase {
    std::string name;
    std::shared_ptr<CoverageShape> shape;
};

std::vector<ShapeCase> Shapes()
{
    return {
        {"circle on a whole centre", std::make_shared<EllipseShape>(12, 12, 10, 10)},
        {"ellipse off the grid", std::make_shared<EllipseShape>(13.3, 9.7, 11.2, 7.4)},
        {"square with round corners", std::make_shared<RoundRectShape>(3, 3, 27, 25, 3, 3)},
        {"rectangle on half pixels", std::make_shared<RoundRectShape>(2.5, 1.5, 20.5, 22.5, 0, 0)},
        {"rectangle on odd edges", std::make_shared<RoundRectShape>(1.3, 2.2, 26.9, 23.6, 4.1, 2.7)},
    };
}

TEST(CoverageRows, RowsInAnyOrderAreTheRowsInOrder)
{
    constexpr int width = 30, height = 28;
    for (const ShapeCase &c : Shapes()) {
        CoverageRasterizer inOrder(*c.shape, 0, width, height);
        std::vector<std::vector<int>> expected;
        for (int j = 0; j < height; ++j)
            expected.push_back(Row(inOrder, j, 0, width));
        ASSERT_NE(expected[std::size_t(height / 2)], std::vector<int>(width, 0)) << c.name << " covers the middle row";
        // Reversed, every row twice in a row, and alternating ends.
        std::vector<int> orders[3];
        for (int j = height - 1; j >= 0; --j)
            orders[0].push_back(j);
        for (int j = 0; j < height; ++j)
            orders[1].insert(orders[1].end(), {j, j});
        for (int j = 0; j < height / 2; ++j)
            orders[2].insert(orders[2].end(), {j, height - 1 - j});
        for (const std::vector<int> &order : orders) {
            CoverageRasterizer rasterizer(*c.shape, 0, width, height);
            for (const int j : order)
                ASSERT_EQ(Row(rasterizer, j, 0, width), expected[std::size_t(j)]) << c.name << ", row " << j;
        }
    }
}

TEST(CoverageRows, APartOfTheColumnsHasTheWholeGridsCoverage)
{
    constexpr int width = 30, height = 28;
    for (const ShapeCase &c : Shapes())
        for (const auto &[from, to] : {std::pair{0, 30}, {5, 30}, {0, 11}, {7, 8}, {12, 13}, {3, 27}}) {
            CoverageRasterizer whole(*c.shape, 0, width, height);
            CoverageRasterizer part(*c.shape, from, to, height);
            for (int j = 0; j < height; ++j)
                ASSERT_EQ(Row(part, j, from, to), Row(whole, j, from, to))
                    << c.name << ", columns " << from << ".." << to << ", row " << j;
        }
}

} // namespace
