#pragma once
// An export of the show run on a worker thread, so the window stays
// responsive, with a progress dialog that counts the frames done and whose
// Cancel stops the export (which then leaves nothing behind); and the
// message the user is given afterwards.

#include "export/adpackage.h"
#include "export/showexport.h"

#include <cstdint>
#include <functional>
#include <string>

class QProgressDialog;
class QWidget;

// What to export and where: a copy of the show's input and a loader that is
// safe to call on the worker thread; for an ad package, what it is made of.
struct CExportJob {
    CShowInput input;
    CShowPictureLoader pictures;
    CExportSettings settings;
    std::string out;
    CAdPackageSource package;
};

// Called on the GUI thread each time the progress dialog shows more frames
// done, with the dialog as the user sees it.
using CExportProgressWatch = std::function<void(QProgressDialog& progress, int done, int total)>;

// Runs the export while the progress dialog, owned by `owner` (centred on
// it; none: the active window), counts the frames. Returns once the export has ended; the result
// says cancelled when the user pressed Cancel.
CExportResult RunExportWithProgress(const CExportJob& job, QWidget* owner, const CExportProgressWatch& watch = {});

// What image ad networks allow an animated picture to weigh.
inline constexpr std::uint64_t kAdImageLimitBytes = 150'000;

// A size for the user: kilobytes (of 1000 bytes) to a tenth, and the exact
// bytes, in the user's locale's digits: "123.4 KB (123,400 bytes)".
std::string ExportSizeText(std::uint64_t bytes);

// The message after a successful export: where it went, its size and, for an
// animated GIF or WebP, whether it fits the 150 KB of an image ad; for an ad
// package, its initial load against its budget (KB of 1024 bytes there, as
// ad servers count a package).
std::string ExportDoneMessage(const CExportResult& result, EExportFormat format, const std::string& out);
