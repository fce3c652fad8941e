#include "wizard/showsource.h"

#include "platform/base/files.h"

#include <QImage>
#include <QString>

CWizardShowSource::CWizardShowSource(HMODULE32 resources) : m_words(LoadAppletWords(resources)) {}

CShowInput CWizardShowSource::InputOf(const CGlintraAppletParams& design)
{
    // As the Preview button's page: the pictures that are not there are
    // left out, those there are named by their file names (the first of
    // two of the same name is the one shown).
    CMissingPictures missing;
    CPictureFiles pictures;
    const auto look = [&](const std::string& path) {
        if (path.empty())
            return;
        if (!m_files.IsPicture(path))
            missing.Add(path);
        else
            pictures.try_emplace(PathFileName(path), path);
    };
    look(design.m_appBKImagePath);
    for (const CBannerBackground& background : design.m_aBackgrounds)
        look(background.m_PgBKImg);
    *m_pictures = std::move(pictures);

    CAppletOptions options;
    options.words = &m_words;
    return ShowInputOf(BuildAppletBlock(design, options, missing));
}

CShowPictureLoader CWizardShowSource::Loader() const
{
    return [pictures = m_pictures](const std::string& name) {
        const auto found = pictures->find(name);
        return found == pictures->end() ? QImage() : QImage(QString::fromStdString(found->second));
    };
}
