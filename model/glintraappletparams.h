#pragma once
// The banner design: the applet's general settings and the ordered list of
// banners, each a background record and a text record at the same index.
// How a design is kept in a widget file is the parameter store's
// (model/parameterstore.h).

#include "model/bannerbackground.h"
#include "model/bannertext.h"
#include "platform/base/types.h"

#include <string>
#include <vector>

// A value: copies are whole designs (the wizard's Cancel puts one back)
// and two designs are equal when every field and every banner record is.
class CGlintraAppletParams {
public:
    // The default design with one default banner.
    CGlintraAppletParams();

    bool operator==(const CGlintraAppletParams& other) const = default;

    // The number of banners: the lists' length, so nothing can disagree with it.
    int GetTotalPages() const { return int(m_aBackgrounds.size()); }

    // Operations on banners by 0-based index. Each returns FALSE and changes
    // nothing when its index is out of range.

    // count default banners titled "Background %d" / "Text %d" from 1;
    // the first becomes current. FALSE for a count below 1.
    BOOL SetBannerCount(int count);
    // A copy of the banner, its titles followed by " Copy", goes in front of
    // it; the current index stays, so a current original leaves its copy current.
    BOOL InsertBannerCopy(int index);
    // The current index stays in range.
    BOOL DeleteBanner(int index);
    BOOL MoveBackgroundUp(int index);
    BOOL MoveTextUp(int index);
    BOOL MoveBackgroundDown(int index);
    BOOL MoveTextDown(int index);
    BOOL GetBackground(int index, CBannerBackground& background) const;
    BOOL GetText(int index, CBannerText& text) const;
    BOOL SetBackground(int index, const CBannerBackground& background);
    BOOL SetText(int index, const CBannerText& text);
    BOOL SetBackgroundEnable(int index, BOOL enable);
    BOOL SetTextEnable(int index, BOOL enable);
    BOOL SetBannerTitle(int index, const std::string& title);

    int m_Align = 0;                  // 0 Center, 1 Left, 2 Right
    std::string m_ClassWebPath;
    std::string m_strClassLocalPath;  // folder of the applet class file, ending in '/'; never stored
    int m_appWidth = 200;
    int m_appHeight = 100;
    int m_appBorderWidth = 0;
    int m_appBorderType = 0;          // 0 none ... 4 use image
    std::string m_appBKImagePath;     // local path of the border image
    std::string m_appBKImageWebPath;
    COLORREF m_appBKColor = 0;
    int m_PgHrWidth = 0;              // margin left and right
    int m_PgVtWidth = 0;              // margin top and bottom
    int m_BackMoveSpeed = 0;
    BOOL m_bWithBar = TRUE;
    std::string m_strLoadMessage = "Loading Image...";
    // After how many ms of show time the show comes to rest and draws no
    // more (0: it plays for ever).
    int m_nStopAfter = 0;
    // The banner (by its place among the shown banners, from 0) whose text at
    // rest is the picture visitors without a player see.
    int m_nStillBanner = 0;
    int m_nCurPage = 0;               // the banner the wizard shows; never stored
    // The banners' two records, at the same index in the two lists; the
    // operations above keep the lists the same length.
    std::vector<CBannerBackground> m_aBackgrounds = std::vector<CBannerBackground>(1);
    std::vector<CBannerText> m_aTexts = std::vector<CBannerText>(1);

private:
    // The index names a banner of both lists.
    bool IsBanner(int index) const;
};
