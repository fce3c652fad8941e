// The native renderer (show/) held to the script player: for every case of
// the case tables, the renderer's frame and glntfx.js's frame in headless
// Chromium at the same moment agree, as the applet and the script are held
// to agree (tests/player/disagreement.h says how closely, and why).
#include "show/showrenderer.h"
#include "tests/player/disagreement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace ShowCases;

const std::string kPlayer = GLINTRA_APP_DIR "/glntfx.js";

// Each player put back into its loading phase with half of its pictures in
// (and so none of them used yet), drawing its loading screen from then on.
const std::string kHalfLoaded =
    "glntfx.players.forEach(function(p){p.ready=false;p.borderImage=null;p.clearBackgrounds();"
    "p.imagesDone=p.images.length/2;p.drawSafely();});";
constexpr double kLoadingShare = 0.5;

std::vector<CShowCase> Join(std::initializer_list<std::vector<CShowCase>> groups)
{
    std::vector<CShowCase> all;
    for (const auto& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

class NativeRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HaveProgram("chromium", folder)) << "chromium is not installed: scripts/deps.sh test installs it";
        QImage red(20, 10, QImage::Format_RGB32);
        red.fill(kRed);
        ASSERT_TRUE(red.save(QString::fromStdString(folder / "red.png")));
    }

    // The renderer's picture of a case, with its pictures beside the page.
    QImage Native(const CShowCase& c, bool loading) const
    {
        CShowInput input;
        input.width = c.width;
        input.height = c.height;
        input.params = DesignParams(c.changes);
        input.pictureFolder = folder.Path() + "/";
        CShowRenderer renderer(input);
        QImage frame;
        if (loading)
            renderer.RenderLoading(frame, kLoadingShare);
        else
            renderer.Render(frame, c.seekMs);
        return frame.convertToFormat(QImage::Format_RGB32);
    }

    // The script's frames of the cases, one Chromium run per moment, each
    // compared with the renderer's; both kept for the checks that follow.
    void Compare(const std::vector<CShowCase>& cases, bool loading = false)
    {
        std::map<long, std::vector<size_t>> byMoment;
        for (size_t i = 0; i < cases.size(); ++i)
            byMoment[cases[i].seekMs].push_back(i);
        for (const auto& [moment, indexes] : byMoment) {
            CPlayerPage page;
            for (size_t i : indexes)
                page.Add(DesignParams(cases[i].changes), cases[i].width, cases[i].height);
            const CPlayedPage played = PlayInChromium(page, kPlayer, moment, folder, loading ? kHalfLoaded : "");
            ASSERT_TRUE(played.failure.empty()) << played.failure;
            ASSERT_TRUE(played.clean) << played.dom;
            for (size_t k = 0; k < indexes.size(); ++k) {
                const CShowCase& c = cases[indexes[k]];
                const QImage native = Native(c, loading);
                const QImage script = played.shot.copy(page.Block(k).place).convertToFormat(native.format());
                scripts[c.name] = script;
                natives[c.name] = native;
                // The loading screen's message and bar stand on the applet colour.
                QColor ground = TextGround(c);
                for (const auto& [name, value] : c.changes)
                    if (loading && name == "ApBKColor")
                        ground = QColor(QString::fromStdString("#" + value));
                const std::string problem = Disagreement(script, native, ground);
                EXPECT_TRUE(problem.empty()) << c.name << " at " << moment << " ms: " << problem;
                const std::string own = c.check(native);
                EXPECT_TRUE(own.empty()) << c.name << " at " << moment << " ms, the renderer's frame: " << own;
                if (const char* keep = std::getenv("GLINTRA_SCREENSHOTS"); keep && !(problem + own).empty()) {
                    const QString stem = QString::fromLocal8Bit(keep) + "/native-" + QString::fromStdString(c.name);
                    script.save(stem + "-script.png");
                    native.save(stem + "-native.png");
                }
            }
        }
    }

    CTempDir folder;
    std::map<std::string, QImage> scripts, natives;
};

TEST_F(NativeRenderer, DrawsTheScriptPlayersFrames)
{
    const std::vector<CShowCase> cases =
        Join({FillCases("red.png"), TransitionCases(), AnimationCases(), EffectCases(), BorderCases("red.png"),
              PlacementCases(), MultiLineCases(), MovingBackgroundCases("red.png"), StopAfterCases()});
    Compare(cases);
    Compare(LoadingCases("red.png"), true);

    // The comparison itself tells different frames apart: the script's frame
    // of one case against the renderer's frame of another that looks otherwise.
    const std::pair<const char*, const char*> unlike[] = {
        {"fill 4", "fill 5"},
        {"fill 12", "fill 16"},
        {"show style 1 overlaps from the left", "show style 5 pushes to the right"},
        {"show style 9 wipes from the top left", "show style 11 wipes from the top right"},
        {"effect 0 normal", "effect 1 outline"},
        {"border 2 bulge", "border 3 sunken"},
        {"typing halfway", "animation style 3 at rest"},
        {"placement 1", "placement 2"},
        {"three lines to the left", "three lines to the right"},
        {"moving canvas", "fill 2 canvas"},
        {"loading with the bar and the message", "loading, the bar alone on white"},
    };
    std::map<std::string, const CShowCase*> byName;
    for (const CShowCase& c : cases)
        byName[c.name] = &c;
    for (const auto& [one, other] : unlike) {
        ASSERT_TRUE(scripts.count(one) && natives.count(other)) << one << ", " << other;
        const QColor ground = byName.count(one) ? TextGround(*byName[one]) : QColor(0, 0, 0);
        EXPECT_FALSE(Disagreement(scripts[one], natives[other], ground).empty())
            << one << " and " << other << " are taken for the same";
    }
}

// Whether a show's figures depend on the font's measures: a ticker's and a
// vertical scroll's travel does (by a few ms a pixel of width).
bool MeasuresTheText(const CShowCase& c)
{
    for (const auto& [name, value] : c.changes)
        if (name.rfind("PgTextAnimate-", 0) == 0 && (value.rfind("1,", 0) == 0 || value.rfind("2,", 0) == 0))
            return true;
    return false;
}

// Every banner's start, its rest moment and the round of every case, as the
// script player computes them (its banners() of every player on one page)
// and as the renderer does: to the millisecond, and within 50 ms where the
// travel of a measured text is in it.
TEST_F(NativeRenderer, HasTheScriptPlayersTimeline)
{
    const std::vector<CShowCase> cases =
        Join({FillCases("red.png"), TransitionCases(), AnimationCases(), EffectCases(), BorderCases("red.png"),
              PlacementCases(), MultiLineCases(), MovingBackgroundCases("red.png")});
    CPlayerPage page(8, 130, 70);
    for (const CShowCase& c : cases)
        page.Add(DesignParams(c.changes), c.width, c.height);
    const std::string report =
        "var d=document.createElement('div');d.id='timeline';d.textContent=JSON.stringify("
        "glntfx.players.map(function(p){return p.banners();}));document.body.appendChild(d);";
    const std::string html = folder / "timeline.html";
    ASSERT_TRUE(WriteText(html, page.Html("file://" + kPlayer, 0, report)));
    const CProcessResult run = RunChromium(html, {"--dump-dom"}, folder, 1500,
                                           std::to_string(page.WindowWidth()) + "," + std::to_string(page.WindowHeight() + 200));
    const std::string head = "<div id=\"timeline\">";
    const size_t at = run.out.find(head);
    ASSERT_NE(at, std::string::npos) << run.err << run.out.substr(0, 2000);
    const size_t end = run.out.find("</div>", at);
    const QJsonArray players =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out.substr(at + head.size(), end - at - head.size()))).array();
    ASSERT_EQ(players.size(), qsizetype(cases.size()));
    for (size_t k = 0; k < cases.size(); ++k) {
        const CShowCase& c = cases[k];
        CShowInput input;
        input.width = c.width;
        input.height = c.height;
        input.params = DesignParams(c.changes);
        input.pictureFolder = folder.Path() + "/";
        const CShowRenderer show(input);
        const QJsonArray banners = players[qsizetype(k)].toArray();
        ASSERT_EQ(show.BannerCount(), banners.size()) << c.name;
        const long long slack = MeasuresTheText(c) ? 50 : 0;
        long long round = 0;
        for (int i = 0; i < show.BannerCount(); ++i) {
            const QJsonObject b = banners[i].toObject();
            const auto ms = [&](const char* key) { return (long long)b[QLatin1String(key)].toDouble(); };
            EXPECT_NEAR(show.BannerStart(i), ms("start"), slack) << c.name << ", banner " << i;
            EXPECT_NEAR(show.RestMoment(i), ms("start") + ms("transition") + ms("textIn"), slack) << c.name << ", banner " << i;
            round += ms("duration");
        }
        EXPECT_NEAR(show.RoundLength(), std::max(1LL, round), slack) << c.name;
    }
}

} // namespace
