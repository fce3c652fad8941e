/*
 * Keeps a design's banners as two parallel vectors, where banner i is background i paired with
 * text i, along with the current page in m_nCurPage. Every call that takes an index first checks
 * it with IsBanner and returns FALSE without changing anything when it is out of range. Inserting
 * and deleting change both vectors together. The move calls swap only one vector, so a background
 * can end up paired with a different text.
 */
#include "model/glintraappletparams.h"

#include "platform/base/numbers.h"

#include <algorithm>
#include <utility>

CGlintraAppletParams::CGlintraAppletParams() = default;

bool CGlintraAppletParams::IsBanner(int index) const
{
    // Both sizes are checked, so a valid index reads an element of each vector even if their
    // lengths ever differed.
    return index >= 0 && size_t(index) < m_aBackgrounds.size() && size_t(index) < m_aTexts.size();
}

BOOL CGlintraAppletParams::SetBannerCount(int count)
{
    // A zero or negative count leaves the existing banners and the page unchanged.
    if (count <= 0)
        return FALSE;
    m_aBackgrounds.clear();
    m_aTexts.clear();
    m_aBackgrounds.reserve(size_t(count));
    m_aTexts.reserve(size_t(count));
    // Titles are numbered from 1: a count of 3 gives Background 1 to 3 and Text 1 to 3, and the
    // page goes back to 0.
    for (int i = 1; i <= count; ++i) {
        m_aBackgrounds.emplace_back().m_BKTitle = "Background " + FormatInt(i);
        m_aTexts.emplace_back().m_TextTitle = "Text " + FormatInt(i);
    }
    m_nCurPage = 0;
    return TRUE;
}

BOOL CGlintraAppletParams::InsertBannerCopy(int index)
{
    if (!IsBanner(index))
        return FALSE;
    // Copies are taken before the insert because inserting can reallocate the vector and
    // invalidate a reference to the source element.
    CBannerBackground background = m_aBackgrounds[size_t(index)];
    background.m_BKTitle += " Copy";
    CBannerText text = m_aTexts[size_t(index)];
    text.m_TextTitle += " Copy";
    // The copy goes before the original: index 1 in [A, B, C] gives [A, B Copy, B, C]; m_nCurPage
    // is left as it was.
    m_aBackgrounds.insert(m_aBackgrounds.begin() + index, std::move(background));
    m_aTexts.insert(m_aTexts.begin() + index, std::move(text));
    return TRUE;
}

BOOL CGlintraAppletParams::DeleteBanner(int index)
{
    if (!IsBanner(index))
        return FALSE;
    m_aBackgrounds.erase(m_aBackgrounds.begin() + index);
    m_aTexts.erase(m_aTexts.begin() + index);
    // With the last banner gone there is no index left; 0 is where the next
    // banner will be.
    const int count = GetTotalPages();
    // Clamps the page to the last banner that remains: with 3 banners on page 2, deleting one
    // gives a count of 2 and page 1; deleting the only banner gives page 0.
    if (m_nCurPage > count - 1)
        m_nCurPage = count > 0 ? count - 1 : 0;
    return TRUE;
}

BOOL CGlintraAppletParams::MoveBackgroundUp(int index)
{
    // Index 0 has nothing above it to swap with.
    if (index < 1 || !IsBanner(index))
        return FALSE;
    std::swap(m_aBackgrounds[size_t(index)], m_aBackgrounds[size_t(index) - 1]);
    return TRUE;
}

BOOL CGlintraAppletParams::MoveTextUp(int index)
{
    if (index < 1 || !IsBanner(index))
        return FALSE;
    std::swap(m_aTexts[size_t(index)], m_aTexts[size_t(index) - 1]);
    return TRUE;
}

BOOL CGlintraAppletParams::MoveBackgroundDown(int index)
{
    // Also checks index + 1, so the last banner cannot move down.
    if (!IsBanner(index) || !IsBanner(index + 1))
        return FALSE;
    std::swap(m_aBackgrounds[size_t(index)], m_aBackgrounds[size_t(index) + 1]);
    return TRUE;
}

BOOL CGlintraAppletParams::MoveTextDown(int index)
{
    if (!IsBanner(index) || !IsBanner(index + 1))
        return FALSE;
    std::swap(m_aTexts[size_t(index)], m_aTexts[size_t(index) + 1]);
    return TRUE;
}

BOOL CGlintraAppletParams::GetBackground(int index, CBannerBackground& background) const
{
    if (!IsBanner(index))
        return FALSE;
    // On FALSE the caller's object is left untouched.
    background = m_aBackgrounds[size_t(index)];
    return TRUE;
}

BOOL CGlintraAppletParams::GetText(int index, CBannerText& text) const
{
    if (!IsBanner(index))
        return FALSE;
    text = m_aTexts[size_t(index)];
    return TRUE;
}

BOOL CGlintraAppletParams::SetBackground(int index, const CBannerBackground& background)
{
    if (!IsBanner(index))
        return FALSE;
    m_aBackgrounds[size_t(index)] = background;
    return TRUE;
}

BOOL CGlintraAppletParams::SetText(int index, const CBannerText& text)
{
    if (!IsBanner(index))
        return FALSE;
    m_aTexts[size_t(index)] = text;
    return TRUE;
}

BOOL CGlintraAppletParams::SetBackgroundEnable(int index, BOOL enable)
{
    if (!IsBanner(index))
        return FALSE;
    m_aBackgrounds[size_t(index)].m_bBKEnable = enable;
    return TRUE;
}

BOOL CGlintraAppletParams::SetTextEnable(int index, BOOL enable)
{
    if (!IsBanner(index))
        return FALSE;
    m_aTexts[size_t(index)].m_bTextEnable = enable;
    return TRUE;
}

BOOL CGlintraAppletParams::SetBannerTitle(int index, const std::string& title)
{
    if (!IsBanner(index))
        return FALSE;
    // Both halves take the same title, so the pair shares one name.
    m_aBackgrounds[size_t(index)].m_BKTitle = title;
    m_aTexts[size_t(index)].m_TextTitle = title;
    return TRUE;
}
