#include "scan/BaseElementSearch.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "TempDir.h"
#include "input/PageReader.h"
#include "pool/WorkPool.h"

namespace zarvelingtop {
namespace {

// Parts far smaller than a page put a part's end and a read's end inside "<base"; a read must see
// the five bytes of a whole "<base" at least.
const std::array<PagePartLayout, 3> kLayouts = {{
    {5, 7, 1},
    {64, 64, 2},
    {700, 256, 4},
}};

// Found wherever it stands, also across the end of a part or a read, in any case; a page
// without it cannot set a base.
TEST(BaseElementSearch, TellsWhetherAPageMayHoldABaseElement) {
    TempDir dir;
    struct Case {
        std::string page;
        bool mayHold;
    };
    const std::string text(97, 'x');
    const std::vector<Case> cases = {
        {"", false},
        {"<a href=\"a.htm\"><b>bas</b> <bases", true},
        {text + "<BaSe href=\"x/\">" + text, true},
        {text + "<base", true},
        {text + "<bas", false},
        {text + "< base href=\"x/\"> <ba se> &lt;base", false},
        {"<base" + text, true},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write("page.htm", c.page);
        PageReader::Storage storage;
        const PageReader page(path, storage);
        WorkPool pool(4);
        for (const PagePartLayout& layout : kLayouts) {
            EXPECT_EQ(BaseElementSearch(page.file(), pool, layout).MayHoldBase(), c.mayHold)
                << c.page << ", parts of " << layout.partSize << " bytes read " << layout.readSize
                << " at a time";
        }
        EXPECT_EQ(BaseElementSearch(page.file(), pool).MayHoldBase(), c.mayHold) << c.page;
        // Without a worker there is no search, and any page may hold one.
        WorkPool none(0);
        EXPECT_TRUE(BaseElementSearch(page.file(), none).MayHoldBase()) << c.page;
    }
}

}  // namespace
}  // namespace zarvelingtop
