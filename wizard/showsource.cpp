#include "wizard/showsource.h"

#include "platform/base/files.h"

#include <QImage>
#include <QString>

namespace {

// The block straight into the renderer's input: each value is copied once,
// where ShowInputOf would copy the block's list again.
class CInputSink : public IAppletBlockSink {
public:
    explicit CInputSink(CShowInput& input) : m_input(input) {}
    void Head(const CAppletHead& head) override
    {
        m_input.width = head.width;
        m_input.height = head.height;
    }
    void Param(std::string_view stem, int banner, std::string_view value) override
    {
        std::string name(stem);
        if (banner >= 0)
            name += std::to_string(banner);
        m_input.params.emplace_back(std::move(name), std::string(value));
    }

private:
    CShowInput& m_input;
};

} // namespace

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
    CShowInput input;
    input.params.reserve(16 + design.m_aBackgrounds.size() * 8);
    CInputSink sink(input);
    MakeAppletBlock(design, options, sink, missing);
    return input;
}

CShowPictureLoader CWizardShowSource::Loader() const
{
    return [pictures = m_pictures](const std::string& name) {
        const auto found = pictures->find(name);
        return found == pictures->end() ? QImage() : QImage(QString::fromStdString(found->second));
    };
}
