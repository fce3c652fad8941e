// The banner design and its list operations.
#include "model/glintraappletparams.h"
#include "model/pageletconfigfile.h"
#include "model/parameterstore.h"
#include "tests/support/goldenfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> BackgroundTitles(const CGlintraAppletParams& design)
{
    std::vector<std::string> titles;
    for (const auto& background : design.m_aBackgrounds)
        titles.push_back(background.m_BKTitle);
    return titles;
}

std::vector<std::string> TextTitles(const CGlintraAppletParams& design)
{
    std::vector<std::string> titles;
    for (const auto& text : design.m_aTexts)
        titles.push_back(text.m_TextTitle);
    return titles;
}

void ExpectCountsAgree(const CGlintraAppletParams& design)
{
    // Both arrays must hold exactly GetTotalPages() records; the tests check this after every
    // operation, refused ones and a delete down to zero banners included.
    EXPECT_EQ(design.m_aBackgrounds.size(), size_t(design.GetTotalPages()));
    EXPECT_EQ(design.m_aTexts.size(), size_t(design.GetTotalPages()));
}

// Three banners titled A, B, C whose records can be told apart by more than
// the title.
CGlintraAppletParams ThreeBanners()
{
    CGlintraAppletParams design;
    design.SetBannerCount(3);
    const char* titles[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        design.SetBannerTitle(i, titles[i]);
        // Delays of 1000, 2000 and 3000 let a moved background be recognised by more than its
        // title; C's record carries 3000.
        design.m_aBackgrounds[i].m_PgDelay = 1000 * (i + 1);
        // Each text record gets its own string, "text A" and so on, so a moved text record is
        // recognised the same way.
        design.m_aTexts[i].m_ShowText = std::string("text ") + titles[i];
    }
    return design;
}

// The parameter part of a widget file: its lines between the markers.
std::string ParameterPart(const std::string& file)
{
    // The begin marker includes its CR LF, so the part starts on the first parameter line.
    const std::string begin = "========== Parameter Part Begin ==========\r\n";
    const size_t start = file.find(begin);
    // When start is npos, find from npos also gives npos, so the single check below covers both
    // missing markers.
    const size_t end = file.find("========== Parameter Part End ==========", start);
    if (start == std::string::npos || end == std::string::npos)
        return "<no parameter part>";
    // The length leaves out the begin marker and stops before the end marker, so neither marker's
    // line is compared.
    return file.substr(start + begin.size(), end - start - begin.size());
}

TEST(GlintraAppletParams, ANewDesignHoldsOneDefaultBanner)
{
    const CGlintraAppletParams design;
    EXPECT_EQ(design.GetTotalPages(), 1);
    EXPECT_EQ(design.m_nCurPage, 0);
    ExpectCountsAgree(design);
    EXPECT_EQ(design.m_strClassLocalPath, "");
    // Every field a file keeps holds the default of the golden widget file.
    CPageletConfigFile file;
    WriteDesignParameters(design, file.m_mapParameters);
    // Only the lines between the markers are compared, so whatever the file writes outside them
    // plays no part.
    EXPECT_EQ(ParameterPart(file.WriteText()), ParameterPart(GoldenText("default.pgt")));
}

// Every indexed operation refuses an index outside its range and then leaves
// the design exactly as it was.
TEST(GlintraAppletParams, IndexedOperationsAcceptOnlyTheirRange)
{
    using Op = std::function<BOOL(CGlintraAppletParams&, int)>;
    struct Case {
        const char* name;
        Op op;
        int first;      // lowest valid index
        // For example, with three banners and lastShort 1 the highest valid index is 3 - 1 - 1 =
        // 1, which is why MoveBackgroundDown accepts only 0 and 1.
        int lastShort;  // the highest valid index is GetTotalPages() - 1 - lastShort
    };
    const Case cases[] = {
        {"InsertBannerCopy", [](CGlintraAppletParams& d, int i) { return d.InsertBannerCopy(i); }, 0, 0},
        {"DeleteBanner", [](CGlintraAppletParams& d, int i) { return d.DeleteBanner(i); }, 0, 0},
        {"MoveBackgroundUp", [](CGlintraAppletParams& d, int i) { return d.MoveBackgroundUp(i); }, 1, 0},
        {"MoveTextUp", [](CGlintraAppletParams& d, int i) { return d.MoveTextUp(i); }, 1, 0},
        {"MoveBackgroundDown", [](CGlintraAppletParams& d, int i) { return d.MoveBackgroundDown(i); }, 0, 1},
        {"MoveTextDown", [](CGlintraAppletParams& d, int i) { return d.MoveTextDown(i); }, 0, 1},
        {"GetBackground",
         [](CGlintraAppletParams& d, int i) {
             CBannerBackground b;
             return d.GetBackground(i, b);
         },
         0, 0},
        {"GetText",
         [](CGlintraAppletParams& d, int i) {
             CBannerText t;
             return d.GetText(i, t);
         },
         0, 0},
        {"SetBackground", [](CGlintraAppletParams& d, int i) { return d.SetBackground(i, CBannerBackground()); }, 0, 0},
        {"SetText", [](CGlintraAppletParams& d, int i) { return d.SetText(i, CBannerText()); }, 0, 0},
        {"SetBackgroundEnable", [](CGlintraAppletParams& d, int i) { return d.SetBackgroundEnable(i, FALSE); }, 0, 0},
        {"SetTextEnable", [](CGlintraAppletParams& d, int i) { return d.SetTextEnable(i, FALSE); }, 0, 0},
        {"SetBannerTitle", [](CGlintraAppletParams& d, int i) { return d.SetBannerTitle(i, "new"); }, 0, 0},
    };
    for (const Case& c : cases) {
        const CGlintraAppletParams before = ThreeBanners();
        // The index runs from -1 to GetTotalPages(), here -1 to 3, so one value beyond each end is
        // tried.
        for (int index = -1; index <= before.GetTotalPages(); ++index) {
            // A fresh copy for each index, so a refused call is compared with an untouched design
            // and a call that succeeds does not affect the next index.
            CGlintraAppletParams design = before;
            // For MoveBackgroundUp (first 1, lastShort 0) that gives 1..2 as valid, and -1, 0 and
            // 3 are expected to return FALSE.
            const bool valid = index >= c.first && index <= before.GetTotalPages() - 1 - c.lastShort;
            EXPECT_EQ(c.op(design, index), valid ? TRUE : FALSE) << c.name << " at " << index;
            if (!valid) {
                // Equality of the whole design, so any change to a field by a refused call fails
                // here.
                EXPECT_TRUE(design == before) << c.name << " changed the design at " << index;
            }
            ExpectCountsAgree(design);
        }
    }
}

TEST(GlintraAppletParams, MovesExchangeOnlyTheirOwnRecords)
{
    CGlintraAppletParams design = ThreeBanners();
    // Moving index 2 up exchanges backgrounds 2 and 1.
    ASSERT_TRUE(design.MoveBackgroundUp(2));
    EXPECT_EQ(BackgroundTitles(design), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(design.m_aBackgrounds[1].m_PgDelay, 3000);  // the whole record moved
    // The texts keep their order, because a background move touches only the backgrounds.
    EXPECT_EQ(TextTitles(design), (std::vector<std::string>{"A", "B", "C"}));

    // Moving text 0 down exchanges texts 0 and 1 and leaves the backgrounds in the order the first
    // move left.
    ASSERT_TRUE(design.MoveTextDown(0));
    EXPECT_EQ(TextTitles(design), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(design.m_aTexts[0].m_ShowText, "text B");
    EXPECT_EQ(BackgroundTitles(design), (std::vector<std::string>{"A", "C", "B"}));
    // Neither move changes the current banner index.
    EXPECT_EQ(design.m_nCurPage, 0);
}

TEST(GlintraAppletParams, InsertBannerCopyPutsTheCopyInFrontWithCopyInItsTitles)
{
    CGlintraAppletParams design;
    // The URL is set on the original so that its presence on the copy shows the whole text record
    // was copied.
    design.m_aTexts[0].m_URL = "page.htm";
    ASSERT_TRUE(design.InsertBannerCopy(0));
    EXPECT_EQ(design.GetTotalPages(), 2);
    ExpectCountsAgree(design);
    EXPECT_EQ(BackgroundTitles(design), (std::vector<std::string>{"Banner Copy", "Banner"}));
    EXPECT_EQ(TextTitles(design), (std::vector<std::string>{"Banner Copy", "Banner"}));
    // Index 0 now holds the copy, which carries the original's URL.
    EXPECT_EQ(design.m_aTexts[0].m_URL, "page.htm");
    // The current index stays at 0, which now points at the copy.
    EXPECT_EQ(design.m_nCurPage, 0);

    // A copy of the copy carries the word twice.
    ASSERT_TRUE(design.InsertBannerCopy(0));
    EXPECT_EQ(BackgroundTitles(design), (std::vector<std::string>{"Banner Copy Copy", "Banner Copy", "Banner"}));
    EXPECT_EQ(TextTitles(design), (std::vector<std::string>{"Banner Copy Copy", "Banner Copy", "Banner"}));

    // The copy is a record of its own.
    design.m_aTexts[0].m_URL = "other.htm";
    // Changing the copy's URL left the original at index 1 unchanged.
    EXPECT_EQ(design.m_aTexts[1].m_URL, "page.htm");
}

TEST(GlintraAppletParams, DeleteBannerClosesTheGapAndKeepsTheCurrentIndexInRange)
{
    struct Case {
        int current;
        int deleted;
        std::vector<std::string> titlesLeft;
        int currentAfter;
    };
    // In the {1, 1} case the current index stays 1, which now names C; in the {0, 2} case it stays
    // 0.
    const Case cases[] = {
        {2, 2, {"A", "B"}, 1},  // the current last banner: the new last one becomes current
        {1, 0, {"B", "C"}, 1},  // a banner before the current one: the index stays
        {2, 0, {"B", "C"}, 1},  // ... unless it now lies beyond the end
        {0, 2, {"A", "B"}, 0},
        {1, 1, {"A", "C"}, 1},
    };
    for (const Case& c : cases) {
        // Each case starts again from A, B, C so the cases stay independent.
        CGlintraAppletParams design = ThreeBanners();
        design.m_nCurPage = c.current;
        ASSERT_TRUE(design.DeleteBanner(c.deleted));
        EXPECT_EQ(design.GetTotalPages(), 2);
        ExpectCountsAgree(design);
        EXPECT_EQ(BackgroundTitles(design), c.titlesLeft) << "deleting " << c.deleted;
        EXPECT_EQ(TextTitles(design), c.titlesLeft) << "deleting " << c.deleted;
        EXPECT_EQ(design.m_nCurPage, c.currentAfter) << "deleting " << c.deleted << " at " << c.current;
    }

    // The model leaves refusing the last banner to the wizard; the index stays usable.
    CGlintraAppletParams single;
    // The model accepts deleting the only banner and leaves zero banners.
    ASSERT_TRUE(single.DeleteBanner(0));
    EXPECT_EQ(single.GetTotalPages(), 0);
    ExpectCountsAgree(single);
    // The current index stays 0 even though no banner exists now.
    EXPECT_EQ(single.m_nCurPage, 0);
    // With no banners, index 0 is out of range and the delete is refused.
    EXPECT_FALSE(single.DeleteBanner(0));
    // Setting a count afterwards makes the design usable again.
    EXPECT_TRUE(single.SetBannerCount(1));
}

TEST(GlintraAppletParams, SetBannerCountMakesNumberedDefaultBanners)
{
    CGlintraAppletParams design = ThreeBanners();
    design.m_nCurPage = 2;
    design.m_appWidth = 468;
    // A count equal to the present one still replaces every banner: titles A, B, C become numbered
    // defaults and the current index goes from 2 to 0.
    ASSERT_TRUE(design.SetBannerCount(3));
    EXPECT_EQ(design.GetTotalPages(), 3);
    EXPECT_EQ(design.m_nCurPage, 0);
    ExpectCountsAgree(design);
    EXPECT_EQ(BackgroundTitles(design), (std::vector<std::string>{"Background 1", "Background 2", "Background 3"}));
    EXPECT_EQ(TextTitles(design), (std::vector<std::string>{"Text 1", "Text 2", "Text 3"}));
    // Background 2 held 3000 from ThreeBanners, so 2000 shows the record was replaced.
    EXPECT_EQ(design.m_aBackgrounds[2].m_PgDelay, 2000);
    EXPECT_EQ(design.m_aTexts[0].m_ShowText, "Enter Message Here");
    EXPECT_EQ(design.m_appWidth, 468);  // only the banners are replaced

    // Counts of zero and below are refused and the design stays equal to its earlier copy.
    for (int count : {0, -1}) {
        const CGlintraAppletParams before = design;
        EXPECT_FALSE(design.SetBannerCount(count));
        EXPECT_TRUE(design == before);
    }

    // A very large count is accepted, and the numbering runs right up to the last record.
    ASSERT_TRUE(design.SetBannerCount(100000));
    ExpectCountsAgree(design);
    EXPECT_EQ(design.m_aBackgrounds.back().m_BKTitle, "Background 100000");
    EXPECT_EQ(design.m_aTexts.back().m_TextTitle, "Text 100000");
}

TEST(GlintraAppletParams, RecordAccessCopiesWholeRecords)
{
    CGlintraAppletParams design = ThreeBanners();
    CBannerBackground background;
    // Several fields are set besides the title, so the equality check below compares more than one
    // field per record.
    background.m_PgBKType = 0;
    background.m_PgBKImg = "/pics/sky.gif";
    background.m_BKTitle = "Sky";
    background.m_bBKEnable = FALSE;
    CBannerText text;
    text.m_ShowText = "two\r\nlines";
    text.m_LeftTopX = -5;
    ASSERT_TRUE(design.SetBackground(1, background));
    ASSERT_TRUE(design.SetText(1, text));

    CBannerBackground gotBackground;
    CBannerText gotText;
    ASSERT_TRUE(design.GetBackground(1, gotBackground));
    ASSERT_TRUE(design.GetText(1, gotText));
    // Equality of whole records, so every field set above came back through Get.
    EXPECT_TRUE(gotBackground == background);
    EXPECT_TRUE(gotText == text);

    // One call sets both the background title and the text title of banner 1.
    ASSERT_TRUE(design.SetBannerTitle(1, "Both"));
    EXPECT_EQ(design.m_aBackgrounds[1].m_BKTitle, "Both");
    EXPECT_EQ(design.m_aTexts[1].m_TextTitle, "Both");

    // Each enable flag is its own record's.
    ASSERT_TRUE(design.SetTextEnable(0, FALSE));
    EXPECT_EQ(design.m_aTexts[0].m_bTextEnable, FALSE);
    EXPECT_EQ(design.m_aBackgrounds[0].m_bBKEnable, TRUE);
    // Background 1 was stored disabled above; this call turns it back on.
    ASSERT_TRUE(design.SetBackgroundEnable(1, TRUE));
    EXPECT_EQ(design.m_aBackgrounds[1].m_bBKEnable, TRUE);
}

TEST(GlintraAppletParams, CopyingADesignAndCopyingItBackRestoresEverything)
{
    CGlintraAppletParams design = ThreeBanners();
    design.m_Align = 2;
    design.m_ClassWebPath = "applets/";
    design.m_strClassLocalPath = "/srv/";
    design.m_appBKImagePath = "/pics/frame.gif";
    design.m_appBKColor = 0x80FF00;
    design.m_bWithBar = FALSE;
    design.m_strLoadMessage = "Wait, please";
    design.m_nCurPage = 2;

    CGlintraAppletParams kept;
    kept = design;
    EXPECT_TRUE(kept == design);

    // The wizard edits the design in place ...
    design.SetBannerCount(5);
    design.m_Align = 0;
    design.m_strClassLocalPath = "/elsewhere/";
    design.m_strLoadMessage = "";
    // ... and Cancel brings the kept one back.
    design = kept;
    EXPECT_TRUE(design == kept);
    EXPECT_EQ(design.GetTotalPages(), 3);
    EXPECT_EQ(design.m_nCurPage, 2);
    EXPECT_EQ(design.m_strClassLocalPath, "/srv/");
    EXPECT_EQ(design.m_strLoadMessage, "Wait, please");
    EXPECT_EQ(BackgroundTitles(design), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(design.m_aTexts[2].m_ShowText, "text C");
    ExpectCountsAgree(design);

    // The records are copies, not shared.
    kept.m_aTexts[0].m_ShowText = "changed";
    EXPECT_EQ(design.m_aTexts[0].m_ShowText, "text A");

    // The copy operations go the same way.
    const CGlintraAppletParams constructed(design);
    EXPECT_TRUE(constructed == design);
    CGlintraAppletParams assigned;
    assigned = design;
    EXPECT_TRUE(assigned == design);
    // Assigning through a reference to itself must leave the design as it was.
    const CGlintraAppletParams& same = assigned;
    assigned = same;
    EXPECT_TRUE(assigned == design);
}

TEST(GlintraAppletParams, EqualitySeesEveryBannerField)
{
    const CGlintraAppletParams base = ThreeBanners();
    // Each change touches a field that ThreeBanners leaves alone, and each is applied to a copy of
    // its own.
    std::vector<std::function<void(CGlintraAppletParams&)>> changes = {
        [](CGlintraAppletParams& d) { d.m_aBackgrounds[2].m_PgBKImgPutType = 1; },
        [](CGlintraAppletParams& d) { d.m_aTexts[1].m_TextDisPos = 3; },
        [](CGlintraAppletParams& d) { d.m_aTexts[0].m_ShadowColor = 1; },
        [](CGlintraAppletParams& d) { d.m_nCurPage = 1; },
        [](CGlintraAppletParams& d) { d.m_BackMoveSpeed = 40; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        CGlintraAppletParams changed = base;
        changes[i](changed);
        // Each single change must be enough to make the designs unequal.
        EXPECT_FALSE(changed == base) << "change " << i;
    }
}

} // namespace

namespace {

TEST(GlintraAppletParams, StoredImageNamesAreLookedForBesideTheWidgetOnly)
{
    struct Case {
        const char* stored;
        const char* path;  // "" for no image
    };
    // Whatever the stored path, only its last name is kept and looked for in the widget folder;
    // either kind of slash and a drive prefix are removed, and a stored value with no file name
    // ("..", ".", "pics/", "") gives no image.
    const Case cases[] = {
        {"sky.gif", "/w/sky.gif"},
        {"../secret/secret.txt", "/w/secret.txt"},
        {"..\\secret\\secret.txt", "/w/secret.txt"},
        {"/etc/passwd", "/w/passwd"},
        {"C:\\pics\\sky.gif", "/w/sky.gif"},
        {"..", ""},
        {".", ""},
        {"pics/", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        CTextTable table;
        // The applet background and banner 0's background are stored the same way, and both must
        // be read with the same rule.
        table.Set("m_appBKImagePath", c.stored);
        table.Set("m_PgBKImg-0", c.stored);
        CGlintraAppletParams design;
        // "/w/" stands for the widget's folder, which is put in front of each kept file name.
        ReadDesignParameters(design, table, "/w/");
        EXPECT_EQ(design.m_appBKImagePath, c.path) << c.stored;
        EXPECT_EQ(design.m_aBackgrounds[0].m_PgBKImg, c.path) << c.stored;
    }
}

} // namespace
