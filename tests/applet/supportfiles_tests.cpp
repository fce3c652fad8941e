// The support files of a design: which files a page needs beside it, and how
// they are copied there.
#include "applet/appletcodes.h"
#include "applet/resourcelist.h"
#include "applet/supportfilecopy.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unordered_map>

namespace {

// The list as the pagelet makes it: pictures that are gone leave the design
// and the list.
std::vector<CResourceEntry> ListOf(CGlintraAppletParams& design)
{
    // The missing list is taken before the design is changed and passed on, so BuildResourceList
    // sees it. The returned vector is a copy of the config's list.
    CPageletConfigFile config;
    const CMissingPictures missing = FindMissingPictures(design);
    DropMissingPictures(design, missing);
    BuildResourceList(design, missing, config);
    return config.m_aResources;
}

TEST(SupportFileList, ANewDesignNeedsOnlyTheClassFile)
{
    CGlintraAppletParams design;
    design.m_strClassLocalPath = "/srv/glintra/";
    design.m_ClassWebPath = "applets/";
    CPageletConfigFile config;
    config.AddResource("stale.gif", "/old/", "");  // rebuilt from scratch
    // The return value is the number of entries. The stale entry is gone and only the class file
    // remains, with its local folder and web path.
    EXPECT_EQ(BuildResourceList(design, {}, config), 1);
    ASSERT_EQ(config.m_aResources.size(), 1u);
    EXPECT_EQ(config.m_aResources[0], (CResourceEntry{"glntfx.class", "/srv/glintra/", "applets/"}));
}

TEST(SupportFileList, PicturesInOrderAndOnlyThoseThatExist)
{
    CTempDir pictures;
    ASSERT_TRUE(WriteText(pictures / "frame.gif", "f"));
    ASSERT_TRUE(WriteText(pictures / "sky.gif", "s"));
    CGlintraAppletParams design;
    design.SetBannerCount(4);
    design.m_appBKImagePath = pictures / "frame.gif";
    design.m_appBKImageWebPath = "img/";
    // Banner 0: a solid fill that still names a picture; banners 1 and 3
    // share one; banner 2 names one that is gone; banner 3 is disabled.
    design.m_aBackgrounds[0].m_PgBKImg = pictures / "sky.gif";
    // Of the two image backgrounds, only banner 1 sets type 0.
    design.m_aBackgrounds[1].m_PgBKType = 0;
    design.m_aBackgrounds[1].m_PgBKImg = pictures / "sky.gif";
    design.m_aBackgrounds[1].m_PgBKImgWebPath = "bg/";
    design.m_aBackgrounds[2].m_PgBKImg = pictures / "gone.gif";
    design.m_aBackgrounds[3].m_PgBKImg = pictures / "sky.gif";
    design.SetBackgroundEnable(3, FALSE);
    const std::string folder = pictures.Path() + "/";
    // Traced: the class entry comes first with the design's empty paths, then the border with its
    // web path. Banner 0 is listed though it is a solid fill, and banner 1 with "bg/". Banner 2 is
    // missing and skipped. Banner 3 is disabled but still listed. Duplicate names are not merged,
    // and every folder ends with "/".
    const std::vector<CResourceEntry> expected = {
        {"glntfx.class", "", ""},
        {"frame.gif", folder, "img/"},
        {"sky.gif", folder, ""},
        {"sky.gif", folder, "bg/"},
        {"sky.gif", folder, ""},
    };
    EXPECT_EQ(ListOf(design), expected);
    EXPECT_EQ(design.m_aBackgrounds[2].m_PgBKImg, "") << "a picture that is gone is forgotten";

    ASSERT_TRUE(DeleteFileAt(pictures / "frame.gif"));
    // After the border picture is deleted, the next list loses its entry and the design's border
    // path is cleared.
    EXPECT_EQ(ListOf(design).size(), expected.size() - 1);
    EXPECT_EQ(design.m_appBKImagePath, "");
}

// A prompt that records what the copy hands it, and answers nothing.
class CRecordingPrompt : public ICopyResourcesPrompt {
public:
    // The address of each field is kept, so tests can tell which design field was handed over.
    void AddFile(std::string* field) override { fields.push_back(field); }
    // The count is the number of fields recorded so far.
    int GetReferenceCount() const override { return int(fields.size()); }
    // Counts how many times the prompt was shown.
    void Run() override { ++runs; }
    std::vector<std::string*> fields;
    int runs = 0;
};

class SupportFileCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server folder holds the class file that every copy takes. sky.gif lives in a
        // separate folder, so copying it moves it into the site.
        ASSERT_TRUE(CreateFolder(server / "srv"));
        ASSERT_TRUE(WriteText(server / "srv/glntfx.class", "applet"));
        design.m_strClassLocalPath = server / "srv/";
        ASSERT_TRUE(WriteText(elsewhere / "sky.gif", "the sky"));
        // The target is the site folder with a trailing "/", the form passed to CopySupportFiles
        // and CopyImageFile.
        target = site.Path() + "/";
    }
    // Makes each entry of m_aBackgrounds an image background on one path.
    void UsePicture(int banners, const std::string& path)
    {
        design.SetBannerCount(banners);
        for (auto& background : design.m_aBackgrounds) {
            background.m_PgBKType = 0;
            background.m_PgBKImg = path;
        }
    }
    CTempDir server, elsewhere, site;
    std::string target;
    CGlintraAppletParams design;
    CRecordingPrompt prompt;
};

TEST_F(SupportFileCopy, ASharedPictureIsCopiedOnceAndEveryUsePointedAtTheCopy)
{
    // Two and three banners on one picture from another folder, and the
    // border on it too: the copy made for the first use is no clash for
    // the others, so nothing is asked and all of them follow the copy.
    for (int banners : {2, 3}) {
        SCOPED_TRACE(banners);
        // Deletes the copy from the previous pass. Otherwise it would be a file from before this
        // run and would meet the picture as a clash.
        ASSERT_TRUE(!FileExists(site / "sky.gif") || DeleteFileAt(site / "sky.gif"));
        UsePicture(banners, elsewhere / "sky.gif");
        design.m_appBKImagePath = elsewhere / "sky.gif";
        // Resets the record, so each pass checks its own prompt use.
        prompt = CRecordingPrompt();
        CopySupportFiles(design, target, 0, prompt);
        EXPECT_EQ(ReadText(site / "glntfx.class"), "applet");
        EXPECT_EQ(ReadText(site / "sky.gif"), "the sky");
        EXPECT_EQ(design.m_appBKImagePath, site / "sky.gif");
        for (auto& background : design.m_aBackgrounds)
            EXPECT_EQ(background.m_PgBKImg, site / "sky.gif");
        EXPECT_TRUE(prompt.fields.empty());
        EXPECT_EQ(prompt.runs, 0);
    }
}

TEST_F(SupportFileCopy, AClashWithAFileThatWasThereBeforeIsStillAsked)
{
    // Only a copy this run made is taken for the picture: the same name
    // from a second folder meets it as a clash.
    CTempDir other;
    ASSERT_TRUE(WriteText(other / "sky.gif", "another sky"));
    UsePicture(2, elsewhere / "sky.gif");
    // Banner 1 names the same file name from another folder. Banner 0's copy lands first, so
    // banner 1 meets it as a clash.
    design.m_aBackgrounds[1].m_PgBKImg = other / "sky.gif";
    CopySupportFiles(design, target, 0, prompt);
    EXPECT_EQ(ReadText(site / "sky.gif"), "the sky");
    ASSERT_EQ(prompt.fields.size(), 1u);
    // The prompt gets banner 1's own field, which still points at its source.
    EXPECT_EQ(prompt.fields[0], &design.m_aBackgrounds[1].m_PgBKImg);
    EXPECT_EQ(design.m_aBackgrounds[1].m_PgBKImg, other / "sky.gif");
}

TEST_F(SupportFileCopy, APictureAlreadyInTheTargetStaysAsItIs)
{
    ASSERT_TRUE(WriteText(site / "sky.gif", "already here"));
    // The source is already the target file, so nothing is copied or asked and the field is
    // unchanged.
    UsePicture(1, site / "sky.gif");
    CopySupportFiles(design, target, 0, prompt);
    EXPECT_EQ(ReadText(site / "sky.gif"), "already here");
    EXPECT_EQ(design.m_aBackgrounds[0].m_PgBKImg, site / "sky.gif");
    EXPECT_TRUE(prompt.fields.empty());
    EXPECT_EQ(prompt.runs, 0) << "nothing to ask, nothing shown";
}

TEST_F(SupportFileCopy, AClashIsHandedToThePromptAfterAllPicturesWereTried)
{
    ASSERT_TRUE(WriteText(site / "sky.gif", "another sky"));
    ASSERT_TRUE(WriteText(elsewhere / "sea.gif", "the sea"));
    design.m_appBKImagePath = elsewhere / "sky.gif";
    UsePicture(2, elsewhere / "sea.gif");
    design.m_aBackgrounds[1].m_PgBKImg = elsewhere / "sky.gif";
    // The border's sky.gif clashes with the file already in the site. The sea copy still goes
    // ahead, and both fields are handed over with the border first. Run is called once, after the
    // loop.
    CopySupportFiles(design, target, 0, prompt);
    ASSERT_EQ(prompt.fields.size(), 2u);
    EXPECT_EQ(prompt.fields[0], &design.m_appBKImagePath);
    EXPECT_EQ(prompt.fields[1], &design.m_aBackgrounds[1].m_PgBKImg);
    EXPECT_EQ(ReadText(site / "sky.gif"), "another sky") << "a clash is not copied by the copy itself";
    EXPECT_EQ(ReadText(site / "sea.gif"), "the sea") << "the picture after the clash was still copied";
    EXPECT_EQ(prompt.runs, 1);
}

TEST_F(SupportFileCopy, OverwriteReplacesWithoutAskingAndKeepsThePaths)
{
    ASSERT_TRUE(WriteText(site / "sky.gif", "another sky"));
    ASSERT_TRUE(WriteText(site / "glntfx.class", "old applet"));
    UsePicture(3, elsewhere / "sky.gif");
    // Overwrite 1 replaces the site's files and leaves each field at its source path. With 0,
    // fields are repointed at the copy.
    CopySupportFiles(design, target, 1, prompt);
    EXPECT_EQ(ReadText(site / "sky.gif"), "the sky");
    EXPECT_EQ(ReadText(site / "glntfx.class"), "applet");
    for (auto& background : design.m_aBackgrounds)
        EXPECT_EQ(background.m_PgBKImg, elsewhere / "sky.gif");
    EXPECT_TRUE(prompt.fields.empty());
    EXPECT_EQ(prompt.runs, 0);
}

TEST_F(SupportFileCopy, TheClassFileIsReplacedInBothModes)
{
    // The class file is replaced whether or not overwrite is set.
    for (SHORT overwrite : {SHORT(0), SHORT(1)}) {
        ASSERT_TRUE(WriteText(site / "glntfx.class", "old applet"));
        CopySupportFiles(design, target, overwrite, prompt);
        EXPECT_EQ(ReadText(site / "glntfx.class"), "applet") << "overwrite " << overwrite;
    }
}

TEST_F(SupportFileCopy, AMissingPictureIsForgottenOnlyWhenNotOverwriting)
{
    UsePicture(1, elsewhere / "gone.gif");
    // With overwrite 1, a missing picture keeps its path. With 0 it is cleared, and no prompt
    // entry is made either way.
    CopySupportFiles(design, target, 1, prompt);
    EXPECT_EQ(design.m_aBackgrounds[0].m_PgBKImg, elsewhere / "gone.gif");
    CopySupportFiles(design, target, 0, prompt);
    EXPECT_EQ(design.m_aBackgrounds[0].m_PgBKImg, "");
    EXPECT_TRUE(prompt.fields.empty());
}

TEST_F(SupportFileCopy, AFailedCopyLeavesTheFieldAtItsSource)
{
    UsePicture(1, elsewhere / "sky.gif");
    const std::string missing = site / "no-such-folder/";
    // The folder does not exist, so the copy fails and leaves the field at its source. Nothing is
    // handed to the prompt.
    CopySupportFiles(design, missing, 0, prompt);
    EXPECT_EQ(design.m_aBackgrounds[0].m_PgBKImg, elsewhere / "sky.gif");
    EXPECT_FALSE(FileExists(missing + "sky.gif"));
    EXPECT_TRUE(prompt.fields.empty());
}

TEST_F(SupportFileCopy, OnePictureFieldAtATime)
{
    // copied maps each source path to the copy made this run. That map lets a later use of the
    // same source take the copy instead of clashing.
    std::unordered_map<std::string, std::string> copied;
    std::string field = elsewhere / "sky.gif";
    EXPECT_TRUE(CopyImageFile(field, target, copied, 0));
    EXPECT_EQ(field, site / "sky.gif");
    EXPECT_EQ(copied.at(elsewhere / "sky.gif"), site / "sky.gif");
    std::string again = elsewhere / "sky.gif";
    EXPECT_TRUE(CopyImageFile(again, target, copied, 0)) << "the file of that name is this run's own copy";
    EXPECT_EQ(again, site / "sky.gif");
    std::unordered_map<std::string, std::string> nextRun;
    std::string later = elsewhere / "sky.gif";
    // A fresh map does not know the existing file, so it counts as a clash and the call returns
    // false.
    EXPECT_FALSE(CopyImageFile(later, target, nextRun, 0)) << "in another run the copy is a file like any other";
    std::string empty;
    // An empty field is accepted and left empty.
    EXPECT_TRUE(CopyImageFile(empty, target, copied, 0));
    EXPECT_EQ(empty, "");
}

} // namespace
