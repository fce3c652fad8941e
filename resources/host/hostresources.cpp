/*
 * Builds the host's resource table from a string array and a picture list, registers it once with
 * the module resource layer, and answers lookups by number: whole strings, the prompt and tool-tip
 * halves of a command's string, and pictures decoded at build time. The picture list macro is
 * expanded three times: to declare each picture's embedded PNG bytes, byte count and decoded form,
 * to fill HostResources' image rows, and to fill HostDecodedPictures' rows, so the three stay in
 * step. Every string lookup goes through HostResources, so the first one registers the table.
 */
#include "resources/host/hostresources.h"

#include "host/commandids.h"
#include "resources/host/decodedpicture.h"

#include <algorithm>
#include <iterator>

// Every picture of the host: its number, its size and the file of
// resources/host/images it comes from, embedded as it is (file_png) and
// decoded (file_decoded).
#define GLINTRA_HOST_PICTURES(X) \
    X(135, 240, 24, bitmap135) \
    X(136, 200, 24, bitmap136) \
    X(137, 240, 24, bitmap137) \
    X(146, 128, 32, bitmap146) \
    X(149, 82, 24, bitmap149) \
    X(151, 100, 35, bitmap151) \
    X(152, 100, 35, bitmap152) \
    X(154, 100, 35, bitmap154) \
    X(155, 100, 35, bitmap155) \
    X(157, 100, 35, bitmap157) \
    X(158, 100, 35, bitmap158) \
    X(159, 82, 24, bitmap159) \
    X(166, 100, 35, bitmap166) \
    X(167, 100, 35, bitmap167) \
    X(168, 100, 35, bitmap168) \
    X(169, 100, 35, bitmap169) \
    X(170, 100, 35, bitmap170) \
    X(171, 100, 35, bitmap171) \
    X(IDB_GLINTRA_LOGO, 188, 52, bitmap172) \
    X(IDR_MAINFRAME, 128, 128, icon128_128) \
    X(IDR_MAINFRAME, 16, 16, icon128_16) \
    X(IDR_MAINFRAME, 256, 256, icon128_256) \
    X(IDR_MAINFRAME, 32, 32, icon128_32) \
    X(IDR_MAINFRAME, 48, 48, icon128_48)

// Token pasting gives each file three names declared here and defined in another translation unit;
// bitmap135, for example, yields bitmap135_png, bitmap135_png_size and bitmap135_decoded.
#define GLINTRA_DECLARE_PICTURE(id, width, height, file) \
    extern const unsigned char file##_png[];                  \
    extern const std::size_t file##_png_size;                 \
    extern const CDecodedPicture file##_decoded;
GLINTRA_HOST_PICTURES(GLINTRA_DECLARE_PICTURE)

namespace {

// Several numbers may share one text, as the recent-file entries do. IDR_WIDGETTYPE's text holds
// seven fields separated by '\n'.
const CStringResource kStrings[] = {
    {IDR_WIDGETTYPE, "Pallima Glintra\nUntitled_PageletServer.Glintra\nPallima Glintra\nPallima Widgets File(*.pgt) \n"
                     ".pgt\nPallimaTool.Document\nPallimaTool Document"},
    {IDS_OLE_INIT_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {IDS_WIDGET_EXTENSION, "pgt"},
    {IDS_PAGELET_PROGID, "PageletServer.Glintra"},
    {IDS_APP_TITLE, "Pallima Glintra"},
    {IDS_IDLE_PROMPT, "For Help, press F1"},
    {IDS_ORDERING_PAGE, "https://www.norvane.example/glintra/order.html"},
    // The commands' prompts: the status line's text, then after "\n" the
    // tool tip.
    {ID_EDIT_CONFIGURE, "Configure the widget to fit your requirment\nConfigure"},
    {ID_FILE_SUPPORT_FILES, "List the files using by the widget\nSupport Files"},
    {ID_EDIT_RENAME, "Give the widget a new name\nRename"},
    {ID_FILE_SAVE_AS_TEMPLATE, "Save the document as a template\nSave as Template"},
    {ID_FILE_EXPORT, "Write the banner show as an animated picture, a video or PNG pictures\nExport"},
    {ID_OPTION_TEMPLATE, "Manage the templates\nTemplates"},
    {ID_OPTION_WEB_BROWSER, "Specify your favorite web browser\nWeb Browser"},
    {ID_OPTION_PLAYER, "Let the pages you publish play the banners in browsers without Java\nPlay in Today's Browsers"},
    {ID_HELP_WORK_WITH_PALLIMA, "We strongly recommend you to use Pallima Glintra together with Pallima.\nTips"},
    {ID_HELP_FAQ, "User frequently asked questions\nFAQ"},
    {ID_HELP_SEARCH, "Seach the keyword\nSearch"},
    {ID_HELP_TUTORIAL, "Tutorial to guide you working\nTutorial"},
    {ID_HELP_VIEW_SAMPLE, "View this widget's sample\nView Sample"},
    {ID_FILE_NEW, "Create a new widget from a template\nNew"},
    {ID_FILE_OPEN, "Open a saved widget\nOpen"},
    {ID_FILE_SAVE, "Save the widget\nSave"},
    {ID_FILE_SAVE_AS, "Save the widget under a new name\nSave As"},
    {ID_FILE_MRU_FILE1, "Open this widget"},
    {ID_FILE_MRU_FILE1 + 1, "Open this widget"},
    {ID_FILE_MRU_FILE1 + 2, "Open this widget"},
    {ID_FILE_MRU_FILE4, "Open this widget"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save the widget\nExit"},
    {ID_HELP_FINDER, "List Help topics\nHelp Topics"},
    {IDS_REGISTRY_REMOVED, "System registry entries have been removed and the INI file (if any) was deleted."},
    {IDS_REGISTRY_NOT_REMOVED, "Not all of the system registry entries (or INI file) were removed."},
};

} // namespace

HMODULE32 HostResources()
{
// Each row is the number, width, height, PNG bytes and byte count. One number may have several
// rows: IDR_MAINFRAME has five icon sizes.
#define GLINTRA_PICTURE_ROW(id, width, height, file) {id, width, height, file##_png, file##_png_size},
    static const CImageResource images[] = {GLINTRA_HOST_PICTURES(GLINTRA_PICTURE_ROW)};
    // A function-local static is initialised once, and C++11 makes that initialisation
    // thread-safe, so registration happens on the first call only. std::size counts the entries at
    // compile time.
    static const HMODULE32 handle =
        RegisterModuleResources("PallimaGlintra", kStrings, std::size(kStrings), images, std::size(images));
    return handle;
}

std::string LoadHostString(UINT id)
{
    return LoadModuleString(HostResources(), id);
}

std::string LoadCommandPrompt(UINT id)
{
    const std::string text = LoadHostString(id);
    // When there is no '\n', find returns npos and substr(0, npos) keeps the whole text. "Open
    // this widget" is therefore all prompt, and its tip is empty.
    return text.substr(0, text.find('\n'));
}

std::string LoadCommandTip(UINT id)
{
    const std::string text = LoadHostString(id);
    const size_t newline = text.find('\n');
    // For "Save the widget\nSave" the tip is "Save". A text ending in '\n' gives an empty tip.
    return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

std::vector<const CDecodedPicture*> HostDecodedPictures(UINT id)
{
    struct CRow {
        UINT id;
        const CDecodedPicture* picture;
    };
#define GLINTRA_DECODED_ROW(id, width, height, file) {id, &file##_decoded},
    // The rows hold the addresses of the decoded structs and are built once, on the first call.
    static const CRow rows[] = {GLINTRA_HOST_PICTURES(GLINTRA_DECODED_ROW)};
    std::vector<const CDecodedPicture*> found;
    // A linear scan keeps every row with the number, in list order. An unknown number leaves the
    // vector empty.
    for (const CRow& row : rows)
        if (row.id == id)
            found.push_back(row.picture);
    // The sort is by pixel count, and stability keeps list order among equal sizes. IDR_MAINFRAME
    // comes out as 16x16 (256), 32x32, 48x48, 128x128, then 256x256 (65536).
    std::stable_sort(found.begin(), found.end(), [](const CDecodedPicture* a, const CDecodedPicture* b) {
        return a->width * a->height < b->width * b->height;
    });
    return found;
}
