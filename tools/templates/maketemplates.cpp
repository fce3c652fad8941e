// Writes the templates that ship with the program into the app folder:
// each design is built here and then saved by the pagelet itself, so every
// template is a widget file exactly as the pagelet writes one.
//   glintra_make_templates <app folder>
#include "host/client/pagelet.h"
#include "model/bannerstyles.h"
#include "model/glintraappletparams.h"
#include "model/parameterstore.h"
#include "model/pageletconfigfile.h"
#include "platform/automation/classregistry.h"
#include "platform/base/files.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// One template to write: name forms both the hidden draft's file name and the target's file name,
// title and description go onto the pagelet before it saves, and build fills a freshly
// default-constructed parameter set.
struct CTemplateDesign {
    const char* name;  // letters and digits: it names the file
    const char* title;
    const char* description;
    // The Normal design passes an empty lambda, so its template carries the default parameters
    // unchanged.
    std::function<void(CGlintraAppletParams&)> build;
};

// Fills slot i of both the background and the text arrays; i is not checked here, so the caller
// must already have slot i (each design calls SetBannerCount first, except DrunkWelcome, which
// only uses slot 0).
void Banner(CGlintraAppletParams& d, int i, const std::string& title, const std::string& text,
            const std::function<void(CBannerBackground&, CBannerText&)>& style)
{
    CBannerBackground& b = d.m_aBackgrounds[size_t(i)];
    CBannerText& t = d.m_aTexts[size_t(i)];
    // The background title and the text title always get the same string.
    b.m_BKTitle = t.m_TextTitle = title;
    t.m_ShowText = text;
    // The style runs last, so it can override the titles and text set just above.
    style(b, t);
}

// Built once on the first call and returned by reference; the order of this list is the order in
// which main writes the templates.
const std::vector<CTemplateDesign>& Designs()
{
    static const std::vector<CTemplateDesign> designs = {
        {"Normal", "Normal", "One static white line on black: the plain start for a banner of your own.",
         [](CGlintraAppletParams&) {}},
        {"NewsTicker", "NewsTicker",
         "Headlines scroll by on a dark blue bar; each one links to its story.",
         [](CGlintraAppletParams& d) {
             // The bar's own colour matches the colour each slide fills with, and the comma
             // operator keeps related settings in one statement.
             d.m_appWidth = 468, d.m_appHeight = 32, d.m_appBKColor = RGB(0x10, 0x1c, 0x40);
             d.m_appBorderType = kBorderPlain, d.m_appBorderWidth = 1;
             // Three slots must exist before the loop below fills indices 0 to 2.
             d.SetBannerCount(3);
             const char* headlines[] = {"Breaking: our spring collection is here", "Free delivery on every order this week",
                                        "Join the newsletter for early offers"};
             for (int i = 0; i < 3; ++i) {
                 // The style lambda captures by reference to reach i; Banner calls it at once, so
                 // i is still live. For i = 0 this gives the title "Headline 1" and the URL
                 // "news1.htm".
                 Banner(d, i, "Headline " + std::to_string(i + 1), headlines[i], [&](CBannerBackground& b, CBannerText& t) {
                     b.m_PgBKType = kFillSolidColor, b.m_PgBKColor = RGB(0x10, 0x1c, 0x40), b.m_PgConnStyle = kShowPushRightToLeft, b.m_PgDelay = 4000;
                     t.m_TextAnimateType = kAnimateHorizontalScroll, t.m_FontName = 1, t.m_FontSize = 16, t.m_FontStyle = 1;
                     t.m_FontColor = RGB(0xff, 0xd5, 0x4f), t.m_TextAlign = 3, t.m_AnimateSpeed = 40;
                     t.m_URL = "news" + std::to_string(i + 1) + ".htm";
                 });
             }
         }},
        {"TypingHeadline", "TypingHeadline",
         "A headline types itself letter by letter over a blue gradient, then the next one follows.",
         [](CGlintraAppletParams& d) {
             d.m_appWidth = 400, d.m_appHeight = 60;
             // Two slots exist here, one for each Banner call that follows.
             d.SetBannerCount(2);
             Banner(d, 0, "Welcome", "Welcome to our site", [](CBannerBackground& b, CBannerText& t) {
                 b.m_PgBKType = kFillHorizontalGradientToWhite, b.m_PgBKColor = RGB(0x1e, 0x5a, 0xc8), b.m_PgDelay = 3500;
                 t.m_TextAnimateType = kAnimateTyping, t.m_FontName = 2, t.m_FontSize = 20, t.m_SpecialEffect = kEffectShadow;
                 t.m_ShadowColor = RGB(0x0a, 0x1e, 0x46), t.m_AnimateSpeed = 60;
             });
             Banner(d, 1, "Look around", "Have a look around\r\nand say hello", [](CBannerBackground& b, CBannerText& t) {
                 b.m_PgBKType = kFillVerticalGradientToWhite, b.m_PgBKColor = RGB(0x1e, 0x5a, 0xc8), b.m_PgConnStyle = kShowOverlapTopToBottom, b.m_PgDelay = 3500;
                 t.m_TextAnimateType = kAnimateTyping, t.m_FontName = 2, t.m_FontSize = 16, t.m_AnimateSpeed = 60;
             });
         }},
        {"GradientSale", "GradientSale",
         "A loud sale banner: a red to black gradient, a bulging price and text that smashes in.",
         [](CGlintraAppletParams& d) {
             d.m_appWidth = 468, d.m_appHeight = 60, d.m_appBorderType = kBorderBulge, d.m_appBorderWidth = 3;
             d.m_strLoadMessage = "Loading the offers...";
             // Three slots exist here, one for each of indices 0, 1 and 2 below.
             d.SetBannerCount(3);
             Banner(d, 0, "Sale", "SALE", [](CBannerBackground& b, CBannerText& t) {
                 b.m_PgBKType = kFillHorizontalGradientToBlack, b.m_PgBKColor = RGB(0xd3, 0x1b, 0x1b), b.m_PgDelay = 1500;
                 t.m_TextAnimateType = kAnimateSmashWhole, t.m_AnimateMisc1 = 1200, t.m_FontName = 1, t.m_FontSize = 36;
                 t.m_FontStyle = 1, t.m_SpecialEffect = kEffectBulge, t.m_FontColor = RGB(0xff, 0xf1, 0x76);
             });
             Banner(d, 1, "Discount", "Up to 50% off", [](CBannerBackground& b, CBannerText& t) {
                 b.m_PgBKType = kFillVerticalGradientToBlack, b.m_PgBKColor = RGB(0xd3, 0x1b, 0x1b), b.m_PgConnStyle = kShowPushLeftToRight, b.m_PgDelay = 2500;
                 t.m_TextAnimateType = kAnimateTwoParts, t.m_AnimateMisc1 = kDirectionLeftToRight, t.m_AnimateMisc2 = kPartsTextAndShadow, t.m_FontName = 1;
                 t.m_FontSize = 28, t.m_FontStyle = 1, t.m_SpecialEffect = kEffectShadow, t.m_ShadowColor = RGB(0x40, 0, 0);
             });
             Banner(d, 2, "Shop now", "Shop now >>", [](CBannerBackground& b, CBannerText& t) {
                 b.m_PgBKType = kFillHorizontalShadeFromWhite, b.m_PgBKColor = RGB(0xd3, 0x1b, 0x1b), b.m_PgConnStyle = kShowOverlapLeftTopToRightBottom, b.m_PgDelay = 3000;
                 t.m_TextAnimateType = kAnimateStatic, t.m_FontName = 1, t.m_FontSize = 24, t.m_FontStyle = 1;
                 t.m_URL = "sale.htm";
             });
         }},
        {"EveningLink", "EveningLink",
         "White words fade in over a picture of an evening sky; a click opens the page in a new window.",
         [](CGlintraAppletParams& d) {
             d.m_appWidth = 468, d.m_appHeight = 60, d.m_BackMoveSpeed = 120;
             // Both slides name the same picture file, which lies beside the template in the app
             // folder.
             d.SetBannerCount(2);
             Banner(d, 0, "Evening", "An evening to remember", [](CBannerBackground& b, CBannerText& t) {
                 b.m_PgBKType = kFillImage, b.m_PgBKImg = "eveningsky.jpg", b.m_PgDelay = 3000;
                 t.m_TextAnimateType = kAnimateFadeWholly, t.m_FontSize = 22, t.m_FontStyle = 2, t.m_SpecialEffect = kEffectShadow;
                 t.m_ShadowColor = RGB(0x20, 0x10, 0x30), t.m_URL = "http://www.example.com/", t.m_TargetFrame = "_blank";
             });
             Banner(d, 1, "Book", "Book your table tonight", [](CBannerBackground& b, CBannerText& t) {
                 b.m_PgBKType = kFillImage, b.m_PgBKImg = "eveningsky.jpg", b.m_PgConnStyle = kShowOverlapLeftToRight, b.m_PgDelay = 3000;
                 t.m_TextAnimateType = kAnimateFadeWithDirection, t.m_AnimateMisc1 = kDirectionLeftToRight, t.m_FontSize = 20, t.m_FontStyle = 1;
                 t.m_FontColor = RGB(0xff, 0xe0, 0xb2), t.m_URL = "http://www.example.com/", t.m_TargetFrame = "_blank";
             });
         }},
        {"TextureShow", "TextureShow",
         "Four slides show the textured fills, canvas, pinstripe and shades, each with its own transition.",
         [](CGlintraAppletParams& d) {
             d.m_appWidth = 300, d.m_appHeight = 90, d.m_PgHrWidth = 6, d.m_PgVtWidth = 4;
             // Four slots, matching the four entries in each of the parallel arrays below, which
             // are indexed by the same i.
             d.SetBannerCount(4);
             const int fills[] = {kFillCanvas, kFillPinstripe, kFillHorizontalShadeToBlack, kFillVerticalShadeToBlack};
             const int styles[] = {kAnimateRaindrop, kAnimateCarving, kAnimateVerticalScroll, kAnimateMovingBanner};
             const char* words[] = {"Canvas", "Pinstripe", "Shade across", "Shade down"};
             for (int i = 0; i < 4; ++i) {
                 Banner(d, i, words[i], words[i], [&](CBannerBackground& b, CBannerText& t) {
                     // The connection style is offset from kShowPushTopToBottom by the slide
                     // index: slide 0 uses that constant and slide 3 uses the value three above
                     // it.
                     b.m_PgBKType = fills[i], b.m_PgBKColor = RGB(0x2e, 0x7d, 0x32), b.m_PgConnStyle = kShowPushTopToBottom + i;
                     b.m_PgDelay = 2500;
                     // The first animation value is 1 only for the fourth slide
                     // (kAnimateMovingBanner); the other three get 1500.
                     t.m_TextAnimateType = styles[i], t.m_AnimateMisc1 = i == 3 ? 1 : 1500, t.m_AnimateMisc2 = 1500;
                     t.m_FontName = 1, t.m_FontSize = 22, t.m_SpecialEffect = kEffectOutline, t.m_FontColor = RGB(0xf1, 0xf8, 0xe9);
                 });
             }
         }},
        {"DrunkWelcome", "DrunkWelcome",
         "A cheerful greeting that wobbles on a warm shade, for party and club pages.",
         [](CGlintraAppletParams& d) {
             // No SetBannerCount call: this design fills slot 0 only, using whatever banner count
             // the default parameters start with.
             d.m_appWidth = 250, d.m_appHeight = 80, d.m_appBKColor = RGB(0x4a, 0x14, 0x8c);
             Banner(d, 0, "Party", "Party tonight!", [](CBannerBackground& b, CBannerText& t) {
                 b.m_PgBKType = kFillVerticalShadeFromWhite, b.m_PgBKColor = RGB(0xff, 0x6f, 0x00), b.m_PgDelay = 4000;
                 t.m_TextAnimateType = kAnimateDrunk, t.m_AnimateMisc1 = 3000, t.m_FontName = 0, t.m_FontSize = 26;
                 t.m_FontStyle = 1, t.m_SpecialEffect = kEffectSunken, t.m_FontColor = RGB(0xff, 0xff, 0x8d);
             });
         }},
    };
    return designs;
}

// Calls DllRegisterServer in the given library through CallServerEntry; it is true only when
// SUCCEEDED accepts the result.
bool Register(const std::string& library)
{
    return SUCCEEDED(CallServerEntry(library, "DllRegisterServer"));
}

} // namespace

// Registers the pagelet library against a scratch registry, then for each design writes a draft
// configuration, loads it into a pagelet and saves the template. Finally it cleans up.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: glintra_make_templates <app folder>\n");
        return 2;
    }
    const std::string app = argv[1];
    // A registry of its own: the build must not touch the user's.
    char scratch[] = "/tmp/glintra-templates-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place and creates the folder, so scratch must be a writable
    // array. If it fails, the program exits with 1 and prints no message.
    if (!::mkdtemp(scratch))
        return 1;
    ::setenv("GLINTRA_REGISTRY_DIR", scratch, 1);
    // Any failure sets this to 1, but the remaining designs are still tried.
    int status = 0;
    if (!Register(app + "/libPageletGlintra.so")) {
        std::fprintf(stderr, "glintra_make_templates: cannot register %s/libPageletGlintra.so\n", app.c_str());
        status = 1;
    }
    // When registration failed, the loop runs over an empty temporary list, so no template is
    // attempted but the cleanup below still runs. Otherwise the conditional yields a copy of the
    // designs.
    for (const CTemplateDesign& design : status == 0 ? Designs() : std::vector<CTemplateDesign>()) {
        CGlintraAppletParams params;
        design.build(params);
        CPageletConfigFile draft;
        draft.SetDescription("ProgID", "PageletServer.Glintra");
        // Turns the built parameters into the draft's parameter map, next to the ProgID
        // description.
        WriteDesignParameters(params, draft.m_mapParameters);
        // The draft lies beside the pictures it names, as a widget would.
        const std::string draftBeside = app + "/." + design.name + ".draft";
        CPagelet pagelet;
        // For NewsTicker this is "<app>/NewsTicker_PageletServer.Glintra.pgt".
        const std::string target = app + "/" + design.name + "_PageletServer.Glintra.pgt";
        // The three steps short-circuit in order: if writing the draft fails, no pagelet is
        // created, and if creation fails, the draft is not read.
        if (!draft.WriteFile(draftBeside) || !pagelet.CreateFromProgID("PageletServer.Glintra") ||
            !pagelet.ReadConfigFile(draftBeside)) {
            std::fprintf(stderr, "glintra_make_templates: cannot prepare %s\n", design.name);
            status = 1;
        } else {
            pagelet.SetProgID("PageletServer.Glintra");
            pagelet.SetTitle(design.title);
            pagelet.SetDescription(design.description);
            // An empty preview path and an update time of 0 replace whatever reading the draft
            // set, so the saved template records no preview and not the time of this run.
            pagelet.SetPreviewPath("");
            pagelet.SetLastUpdateTime(0);
            if (!pagelet.WriteConfigFile(target)) {
                std::fprintf(stderr, "glintra_make_templates: cannot write %s\n", target.c_str());
                status = 1;
            }
        }
        // Runs on success and failure alike, even when the draft was never written.
        DeleteFileAt(draftBeside);
    }
    // Unused libraries are released before the scratch registry folder is removed.
    CoFreeUnusedLibraries();
    RemoveFolderTree(scratch);
    // 0 only when registration and every template succeeded; 2 is kept for wrong usage.
    return status;
}
