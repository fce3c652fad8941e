/*
 * Runs an export on a worker QThread while a modal progress dialog on the GUI thread polls a
 * shared atomic count every 50 ms through a timer, and a local event loop waits for the thread's
 * finished signal. The worker writes frame counts through ExportShow's callback and reads the
 * cancel flag back from the same shared struct. Cancel or Escape only sets that flag, so the
 * dialog stays up until the worker returns. ExportSizeText and ExportDoneMessage then turn the
 * result into the text shown afterwards.
 */
#include "host/document/exportrun.h"

#include "platform/base/files.h"
#include "platform/ui/qtconversions.h"

#include <QApplication>
#include <QEventLoop>
#include <QLocale>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>
#include <new>

namespace {

// What the worker and the GUI thread share: the frames done so far and the
// user's Cancel.
struct CExportShared {
    // The worker writes these and the GUI thread reads them, hence atomics; total stays 0 until
    // the first count arrives, which keeps the bar busy.
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    std::atomic<bool> cancel{false};
};

// How often the progress dialog looks at the worker's count.
constexpr int kProgressTickMs = 50;

// The window the progress belongs to when the caller names none: the one
// the user is working in, else the program's main window.
QWidget* ActiveOwner()
{
    // A hidden active window is passed over; next comes the first visible main window, else the
    // dialog has no owner.
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) && top->isVisible())
            return top;
    return nullptr;
}

} // namespace

CExportResult RunExportWithProgress(const CExportJob& job, QWidget* owner, const CExportProgressWatch& watch)
{
    // Held by shared_ptr in both lambdas; `result` and `job` are captured by reference, which
    // holds only because the function waits for the thread before it returns.
    auto shared = std::make_shared<CExportShared>();
    CExportResult result;
    std::unique_ptr<QThread> worker(QThread::create([&result, &job, shared] {
        // Whatever the export throws ends it as a failure, not the program.
        try {
            if (job.settings.format == EExportFormat::AdPackage) {
                // An ad package reports no frames, so total 1 and then done 1 move the bar from
                // busy to full.
                shared->total = 1;
                result = ExportAdPackage(job.package, job.settings, job.out);
                shared->done = 1;
            } else {
                result = ExportShow(job.input, job.pictures, job.settings, job.out, [shared](int done, int total) {
                    shared->done = done;
                    shared->total = total;
                    // Returning false asks ExportShow to stop, so Cancel is seen at the next frame
                    // reported.
                    return !shared->cancel;
                });
            }
        } catch (const std::bad_alloc&) {
            // Reset so nothing from the half-done export is left in the result beside the error.
            result = {};
            result.error = "there was not memory enough to export " + job.out;
        } catch (const std::exception& e) {
            result = {};
            result.error = "the export to " + job.out + " stopped: " + e.what();
        }
    }));

    // A trailing slash is dropped before the file name is taken, so a folder path such as
    // "out/frames/" is named by its folder; a lone "/" is kept.
    const QString name = ToQt(PathFileName(job.out.size() > 1 && job.out.back() == '/'
                                               ? job.out.substr(0, job.out.size() - 1)
                                               : job.out));
    QProgressDialog progress(owner ? owner : ActiveOwner());
    progress.setObjectName("ExportProgress");
    progress.setWindowTitle("Export");
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setLabelText(QString("Writing %1...").arg(name));
    // Reaching the maximum must neither hide nor reset the dialog while the worker may still be
    // running.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setRange(0, 0);  // busy until the first frame is counted
    progress.setMinimumWidth(progress.fontMetrics().averageCharWidth() * 48);
    // Cancel asks the worker to stop; the dialog stays until it has, so
    // nothing else can start meanwhile.
    QObject::disconnect(&progress, &QProgressDialog::canceled, &progress, &QProgressDialog::cancel);
    const auto cancel = [&progress, shared] {
        // exchange makes a second Cancel (Escape after the button) do nothing.
        if (shared->cancel.exchange(true))
            return;
        progress.setLabelText("Cancelling...");
        if (auto* button = progress.findChild<QPushButton*>())
            button->setEnabled(false);
    };
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, cancel);
    // Escape closes the dialog without its Cancel: it cancels all the same.
    QObject::connect(&progress, &QDialog::rejected, &progress, cancel);

    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    tick.setInterval(kProgressTickMs);
    int shown = -1;
    const auto update = [&] {
        const int total = shared->total;
        const int done = shared->done;
        // Nothing is shown until a total is known, and an unchanged count is skipped, so `watch`
        // runs only when more frames are done.
        if (total <= 0 || done == shown)
            return;
        shown = done;
        progress.setMaximum(total);
        progress.setValue(done);
        // After Cancel the label keeps saying "Cancelling...".
        if (!shared->cancel)
            progress.setLabelText(QString("Writing %1: frame %2 of %3")
                                      .arg(name, QLocale().toString(done), QLocale().toString(total)));
        if (watch)
            watch(progress, done, total);
    };
    QObject::connect(&tick, &QTimer::timeout, &progress, update);

    progress.show();
    worker->start();
    tick.start();
    loop.exec();
    // The thread must have fully ended before `result` is read and the QThread is destroyed.
    worker->wait();
    tick.stop();
    update();  // the last frames, counted after the last look
    progress.hide();
    // An export that finished despite a late Cancel stays a success; cancelled is set only when it
    // did not succeed.
    if (shared->cancel && !result.ok)
        result.cancelled = true;
    return result;
}

std::string ExportSizeText(std::uint64_t bytes)
{
    const QLocale locale;
    // For example 123400 bytes gives 123.4 KB (123,400 bytes) in an English locale.
    return FromQt(QString("%1 KB (%2 bytes)")
                      .arg(locale.toString(double(bytes) / 1000.0, 'f', 1), locale.toString(qulonglong(bytes))));
}

std::string ExportDoneMessage(const CExportResult& result, EExportFormat format, const std::string& out)
{
    std::string message;
    if (format == EExportFormat::PngFrames)
        message = "The " + FromQt(QLocale().toString(result.frames)) + " frames were written to " + out + ": " +
                  ExportSizeText(result.bytes) + " in all.";
    else if (format == EExportFormat::AdPackage)
        message = out + " was written (" + FromQt(QLocale().toString(qulonglong(result.bytes))) + " bytes).";
    else
        message = out + " was written: " + ExportSizeText(result.bytes) + ".";
    if (format == EExportFormat::AdPackage) {
        message += "\n" + result.report + ".";
        if (!result.warning.empty())
            message += "\nWarning: " + result.warning + ".";
    }
    // Only GIF and WebP are held to the limit: 150000 bytes fits, 150001 is over.
    if (format == EExportFormat::Gif || format == EExportFormat::WebP)
        message += result.bytes <= kAdImageLimitBytes
                       ? "\nIt fits the 150 KB that ad networks allow for an image ad."
                       : "\nIt is over the 150 KB that ad networks allow for an image ad.";
    return message;
}
