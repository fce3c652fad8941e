#pragma once
// Help -> About: the credits rising in their area, the maker's web site as
// a link, the support e-mail and postal addresses, OK.

#include <QDialog>

class CLinkLabel;
class CScrollingCredits;

class CAboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 100;
    static constexpr int IDC_CREDITS = 1044;
    static constexpr int IDC_WEB = 1055;

    explicit CAboutBox(QWidget* parent = nullptr);

    // The six steps of opening: link target, lines, speed, colours,
    // transparent bitmaps, start.
    void InitDialog();

    CScrollingCredits* Credits() const { return m_pCredits; }
    CLinkLabel* WebLink() const { return m_pWeb; }

private:
    CScrollingCredits* m_pCredits = nullptr;
    CLinkLabel* m_pWeb = nullptr;
};

// The credits text, its lines parted by "|".
extern const char* const kAboutCredits;
// The maker's addresses the box shows.
extern const char* const kMakerWebAddress;
extern const char* const kMakerSupportMail;
extern const char* const kMakerPostalAddress;
