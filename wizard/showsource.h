#pragma once
// The live preview's input: the design's applet block as the block
// generator makes it for the Preview button's page (every picture named by
// its file name, as beside that page), handed to the renderer without
// writing or reading any page. The pictures are read from where the design
// has them, as the Preview button copies them from there.

#include "applet/appletblock.h"
#include "applet/existingfiles.h"
#include "show/showrenderer.h"

#include <memory>
#include <string>
#include <unordered_map>

class CWizardShowSource {
public:
    explicit CWizardShowSource(HMODULE32 resources);

    // The renderer's input for the design; the loader finds its pictures
    // from now on.
    CShowInput InputOf(const CGlintraAppletParams& design);
    // Reads a picture the last input names (by its file name) from its
    // place on the disk; a null image for any other.
    CShowPictureLoader Loader() const;

private:
    using CPictureFiles = std::unordered_map<std::string, std::string>;

    CAppletWords m_words;
    // The disk is asked once a path about a picture: the preview is made
    // again on each keystroke.
    CExistingFiles m_files;
    std::shared_ptr<CPictureFiles> m_pictures = std::make_shared<CPictureFiles>();
};
