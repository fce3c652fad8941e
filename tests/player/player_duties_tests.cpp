// The browser player's own duties on pages: StopAfter brings the show to
// rest and no animation frame follows; the pointer and Space hold it; the
// fallback picture shows where no script runs and goes where the player
// plays; a page's clickTag takes the clicks. Each page runs a list of steps
// on its own clock (Chromium's virtual time) and reports what it found.
#include "tests/player/playerpage.h"

#include <gtest/gtest.h>

namespace {

const std::string kPlayer = GLINTRA_APP_DIR "/glntfx.js";
const std::string kNotice = "Glintra banner applet. Banners designed with Pallima Glintra 1.5.";

// Before the player: errors noted, need() for the checks, and a display of
// the page's own. Headless Chromium under virtual time gives a page only a
// few animation frames a second; this one runs the frames asked for every
// 16 ms of the page's time and counts them. shot() is a digest of the
// canvas's pixels; at(ms, step) runs a step that long after the players are
// ready, and the report follows the last.
const char* const kHarness = R"(<script>
window.errs=[];addEventListener('error',function(e){errs.push(String(e.message));});
function need(ok,what){if(!ok)errs.push(what);}
var queued=[],frames=0;
window.requestAnimationFrame=function(cb){queued.push(cb);return queued.length;};
setInterval(function(){var q=queued;queued=[];q.forEach(function(cb){frames++;cb(performance.now());});},16);
function shot(){var c=document.querySelector('canvas'),d=c.getContext('2d').getImageData(0,0,c.width,c.height).data,h=0;
for(var i=0;i<d.length;i++)h=(h*31+d[i])|0;return h;}
var steps=[];function at(ms,f){steps.push([ms,f]);}
function run(){steps.forEach(function(s){setTimeout(function(){try{s[1]();}catch(e){errs.push('step '+s[0]+': '+e);}},s[0]);});
setTimeout(function(){var d=document.createElement('div');d.id='result';d.textContent='DONE '+errs.join(' | ');
document.body.appendChild(d);},steps[steps.length-1][0]+100);}
</script>)";

std::string Block(const CParamList& params, int width, int height, const std::string& inside = {})
{
    std::string html = "<p style=\"position:absolute;left:10px;top:10px;margin:0\"><applet code=\"glntfx.class\" width=\"" +
                       std::to_string(width) + "\" height=\"" + std::to_string(height) + "\">";
    for (const auto& [name, value] : params)
        html += "<param name=\"" + HtmlAttribute(name) + "\" value=\"" + HtmlAttribute(value) + "\">";
    return html + inside + "</applet></p>\n";
}

class PlayerDuties : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HaveProgram("chromium", folder)) << "chromium is not installed: scripts/deps.sh test installs it";
        ASSERT_TRUE(FileExists(kPlayer)) << kPlayer;
    }

    // The page's report: the checks that failed, or empty; the steps run
    // within `budget` ms of virtual time.
    std::string Run(const std::string& name, const std::string& head, const std::string& block,
                    const std::string& steps, int budget)
    {
        const std::string page = folder / (name + ".html");
        WriteText(page, "<!DOCTYPE html><html><head><meta charset=\"utf-8\">" + std::string(kHarness) + head +
                            "</head><body>\n" + block + "<script src=\"file://" + kPlayer + "\"></script>\n<script>" +
                            steps + "\nglntfx.ready(run);</script></body></html>\n");
        const CProcessResult run = RunChromium(page, {"--dump-dom"}, folder, budget, "600,300");
        const std::string head0 = "<div id=\"result\">DONE ";
        const size_t at = run.out.find(head0);
        if (at == std::string::npos)
            return "no report (" + run.err.substr(0, 500) + ")";
        return run.out.substr(at + head0.size(), run.out.find("</div>", at) - at - head0.size());
    }

    CTempDir folder;
};

// StopAfter 2000: the text types on until show time 2000, then the show
// rests on the text typed whole and asks for no more frames, whatever the
// pointer or Space do; a seek past the stop shows that same picture, and a
// resume from before it plays on to the stop and rests again.
TEST_F(PlayerDuties, StopAfterEndsTheFrames)
{
    const std::string block = Block(DesignParams({{"PgText-0", "ABCDEFGHIJKLMNOP"},
                                                  {"FontStyle-0", "12,h,ffffff,p,0,0,0,0,000000"},
                                                  {"PgTextAnimate-0", "3,0,0"},
                                                  {"PgTextSpeed-0", "30"},
                                                  {"PgDelay-0", "20000"},
                                                  {"StopAfter", "2000"}}),
                                    300, 60);
    const std::string steps = R"(
var c,f,s,s1;
at(1000,function(){c=document.querySelector('canvas');f=frames;need(f>20,'moving before the stop: '+f);s1=shot();});
at(2600,function(){f=frames;s=shot();need(s!==s1,'the text typed on');});
at(5000,function(){need(frames===f,'no frame after the stop: '+f+' then '+frames);need(shot()===s,'the picture stands');
 c.dispatchEvent(new MouseEvent('mouseenter'));c.dispatchEvent(new MouseEvent('mouseleave'));
 var k=new KeyboardEvent('keydown',{key:' ',bubbles:true,cancelable:true});c.dispatchEvent(k);
 need(!k.defaultPrevented,'Space on a show at rest does nothing');});
at(5500,function(){need(frames===f,'no frame after the pointer passed: '+f+' then '+frames);
 glntfx.seek(99999);need(shot()===s,'a seek past the stop shows the rest');
 glntfx.seek(1000);need(shot()!==s,'a seek before it does not');glntfx.resume();});
at(6000,function(){need(frames>f+10,'resumed before the stop, it moves');});
at(7200,function(){f=frames;s1=shot();});
at(8200,function(){need(frames===f,'at rest again: '+f+' then '+frames);need(s1===s,'on the same picture');
 glntfx.seek(2500);f=frames;glntfx.resume();});
at(8700,function(){need(frames<=f+1,'a resume past the stop stays at rest: '+f+' then '+frames);f=frames;});
at(9500,function(){need(frames===f,'and draws no more');});
)";
    EXPECT_EQ(Run("stop", "", block, steps, 11000), "");
}

// StopAfter values of all kinds: the players read them as integers, so only
// well-formed ones above 0 stop the show, at most after ten hours.
TEST_F(PlayerDuties, StopAfterValuesOfAllKinds)
{
    const std::pair<const char*, long> values[] = {
        {"", 0},          {"abc", 0},        {"+-5", 0},           {"++5", 0},        {"\xEF\xBC\x91\xEF\xBC\x95", 0},
        {"-5", 0},        {"0", 0},          {"2000.5", 0},        {"0x10", 0},       {"99999999999", 0},
        {"1e3", 0},       {"1", 1},          {" 2000 ", 2000},     {"+2000", 2000},   {"36000000", 36000000},
        {"36000001", 36000000},              {"2147483647", 36000000},
    };
    std::string blocks, expected = "var want=[";
    for (const auto& [value, stop] : values) {
        blocks += Block(DesignParams({{"StopAfter", value}}), 40, 20);
        expected += std::to_string(stop) + ",";
    }
    const std::string steps = expected + R"(];
at(0,function(){need(glntfx.players.length===want.length,'players '+glntfx.players.length);
 glntfx.players.forEach(function(p,k){need(p.stopAt===want[k],'StopAfter '+k+': '+p.stopAt+' not '+want[k]);});
 glntfx.seek(987654321);glntfx.seek(0);glntfx.resume();});
at(200,function(){});
)";
    EXPECT_EQ(Run("values", "", blocks, steps, 2000), "");
}

// The pointer over the canvas holds the show, Space holds it and lets it go
// on: no frame while held, the picture and the show time stand, and the
// show goes on from the moment held. Space is said, scrolls nothing and
// follows no link; Enter still does; a seek still draws.
TEST_F(PlayerDuties, ThePointerAndSpaceHoldTheShow)
{
    const std::string block = Block(DesignParams({{"PgText-0", "ABCDEFGHIJKLMNOPQRST"},
                                                  {"FontStyle-0", "12,h,ffffff,p,0,0,0,0,000000"},
                                                  {"PgTextAnimate-0", "3,0,0"},
                                                  {"PgTextSpeed-0", "30"},
                                                  {"PgDelay-0", "20000"},
                                                  {"PgURL-0", "#followed"}}),
                                    300, 60);
    const std::string steps = R"(
var c,p,f,s,t,live,entered,freed;
function time(){return p.showTime(performance.now());}
function key(k,more){var e=new KeyboardEvent('keydown',Object.assign({key:k,bubbles:true,cancelable:true},more||{}));
 c.dispatchEvent(e);return e;}
at(0,function(){c=document.querySelector('canvas');p=glntfx.players[0];live=document.querySelector('[aria-live]');
 need(c.tabIndex===0,'a tab stop');need(c.getAttribute('role')==='link','a link');
 var hint=document.getElementById(c.getAttribute('aria-describedby'));
 need(hint&&/Space pauses/.test(hint.textContent),'the hint');
 need(live&&live.getAttribute('aria-live')==='polite'&&live.parentNode===c.parentNode&&live.textContent==='',
  'a polite live region beside the canvas');});
at(1000,function(){c.dispatchEvent(new MouseEvent('mouseenter'));entered=time();});
at(1100,function(){f=frames;s=shot();t=time();need(t===entered,'held since the pointer came: '+t+' after '+entered);});
at(2400,function(){need(frames===f,'no frames while held: '+f+' then '+frames);need(shot()===s,'the picture held');
 need(time()===t,'the time held');need(live.textContent==='','the pointer is not announced');
 c.dispatchEvent(new MouseEvent('mouseleave'));freed=performance.now();});
at(2700,function(){need(frames>f+5,'frames again');
 need(Math.abs(time()-(t+performance.now()-freed))<20,'on from the held moment: '+time()+' after '+t);
 need(shot()!==s,'typing on');});
at(3000,function(){c.focus();var e=key(' ');need(e.defaultPrevented,'Space does not scroll');
 need(live.textContent==='Paused','said: '+live.textContent);});
at(3100,function(){f=frames;s=shot();t=time();});
at(4000,function(){need(frames===f,'no frames while paused by key');need(shot()===s,'the picture held by key');
 need(time()===t,'time held by key');need(location.hash==='','Space follows no link');
 key(' ');freed=performance.now();need(live.textContent==='Playing','said: '+live.textContent);});
at(4300,function(){need(frames>f+5,'frames again after Space');
 need(Math.abs(time()-(t+performance.now()-freed))<20,'on from the moment held by key');
 key(' ',{repeat:true});need(live.textContent==='Playing','a key held down does not repeat');
 key('Enter');need(location.hash==='#followed','Enter follows the link: '+location.hash);
 c.dispatchEvent(new MouseEvent('mouseenter'));s=shot();glntfx.seek(700+15*100);need(shot()!==s,'a seek draws while held');});
)";
    EXPECT_EQ(Run("pause", "", block, steps, 6000), "");
}

// A page's clickTag takes every click and Enter, on every banner, read at
// the click; values that are no http(s) link are never opened.
TEST_F(PlayerDuties, AClickTagTakesTheClicks)
{
    const std::string head = "<script>var clickTag = \"https://ads.example.invalid/click?id=7\";</script>";
    const std::string block = Block(DesignParams({{"PgTotal", "2"}, {"PgText-0", "A"}, {"PgText-1", "B"},
                                                  {"PgBKStyle-1", "1,000000,,0"}, {"PgURL-1", "https://banner.example.invalid/"}}),
                                    120, 60) +
                              Block(DesignParams({{"PgText-0", "No link"}}), 120, 60);
    const std::string steps = R"(
var c,plain,opened=[];window.open=function(u,t){opened.push([u,t]);return null;};
function click(b){c.dispatchEvent(new MouseEvent('click',{bubbles:true,button:b||0}));}
at(0,function(){c=document.querySelector('canvas');plain=document.querySelectorAll('canvas')[1];glntfx.seek(1000);
 c.dispatchEvent(new MouseEvent('mousemove'));plain.dispatchEvent(new MouseEvent('mousemove'));
 need(plain.getAttribute('role')==='link','a show without links is a link with a clickTag: '+plain.getAttribute('role'));
 need(c.style.cursor==='pointer','the hand on a banner without a link');
 click();need(opened.length===1&&opened[0][0]===clickTag&&opened[0][1]==='_blank','opened '+JSON.stringify(opened));
 c.dispatchEvent(new KeyboardEvent('keydown',{key:'Enter',bubbles:true}));need(opened.length===2,'Enter opens it too');
 click(1);need(opened.length===2,'not the middle button');
 var bad=['javascript:window.ran=1',' JaVa&#x09;ScRiPt:window.ran=2','java\tscript:window.ran=3','data:text/html,x','','   ',
  42,null,undefined,{toString:function(){return 'https://object.example.invalid/';}},new String('https://string.example.invalid/'),
  ['https://array.example.invalid/'],'ftp://ftp.example.invalid/','mailto:a@example.invalid','file:///etc/passwd',
  'relative.html','http://'];
 bad.forEach(function(v){window.clickTag=v;c.dispatchEvent(new MouseEvent('mousemove'));click();
  need(opened.length===2,'opened '+String(v)+': '+JSON.stringify(opened[opened.length-1]));opened.length=2;
  need(c.style.cursor==='','no hand on a banner without a link: '+String(v));
  plain.dispatchEvent(new MouseEvent('mousemove'));
  need(plain.getAttribute('role')==='img','no link without a usable clickTag: '+String(v));});
 need(!window.ran,'a clickTag ran script');
 window.clickTag='https://later.example.invalid/x';click();
 need(opened.length===3&&opened[2][0]==='https://later.example.invalid/x','read at the click: '+JSON.stringify(opened[2]));});
at(100,function(){glntfx.seek(1700+1000);click();
 need(opened.length===4&&opened[3][0]==='https://later.example.invalid/x','before the banner\'s own link');});
)";
    EXPECT_EQ(Run("clicktag", head, block, steps, 2000), "");
}

// The picture a block carries for browsers without script: shown where no
// script runs (here a page whose policy allows none), gone from the page
// where the player plays, the canvas in its place.
TEST_F(PlayerDuties, TheFallbackPictureShowsOnlyWithoutScript)
{
    const QColor still(0x12, 0xab, 0x34);
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(still);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder / "glntfx-1a2b3c4d.png")));
    const std::string block =
        Block(DesignParams({{"PgBKStyle-0", "1,3366cc,,0"}, {"PgText-0", ""}}), 120, 60,
              "<img src=\"glntfx-1a2b3c4d.png\" width=\"120\" height=\"60\" alt=\"Enter Message Here\" "
              "data-glntfx-still=\"1000\">");
    for (const bool scripts : {false, true}) {
        SCOPED_TRACE(scripts ? "with scripts" : "without scripts");
        const std::string page = folder / (scripts ? "on.html" : "off.html");
        const std::string policy = scripts ? "" : "<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'\">";
        ASSERT_TRUE(WriteText(page, "<!DOCTYPE html><html><head><meta charset=\"utf-8\">" + policy +
                                        "<style>html,body{margin:0;background:#fff}</style></head><body>\n" + block +
                                        "<script src=\"file://" + kPlayer + "\"></script></body></html>\n"));
        const std::string png = folder / (scripts ? "on.png" : "off.png");
        const CProcessResult shot = RunChromium(page, {"--screenshot=" + png}, folder, 1500, "400,300");
        ASSERT_EQ(shot.exitCode, 0) << shot.err;
        QImage window;
        ASSERT_TRUE(window.load(QString::fromStdString(png)));
        for (const QPoint at : {QPoint(15, 15), QPoint(70, 40), QPoint(125, 65)}) {
            const QColor got = window.pixelColor(at);
            EXPECT_TRUE(Near(got, scripts ? QColor(0x33, 0x66, 0xcc) : still, 2))
                << at.x() << "," << at.y() << ": " << Describe(got);
        }
        const CProcessResult dom = RunChromium(page, {"--dump-dom"}, folder, 1500, "400,300");
        EXPECT_EQ(dom.out.find("data-glntfx-still") == std::string::npos, scripts) << dom.out.substr(0, 3000);
        EXPECT_EQ(dom.out.find("<canvas") != std::string::npos, scripts);
    }
}

} // namespace
