/*
 * Checks a written file's folder for the support files the pagelet lists and tries each missing
 * one once more. The failures that remain become the user's message. CheckSupportFilesBeside
 * chains the two steps: FindMissingSupportFiles collects names with the system's reasons, and
 * MissingSupportFilesMessage turns them into text.
 */
#include "host/client/supportfilecheck.h"

#include "host/client/pagelet.h"
#include "platform/base/displaytext.h"
#include "platform/base/files.h"
#include "platform/base/numbers.h"

namespace {

// A message names this many missing files and counts the rest.
constexpr size_t kNamedFiles = 10;

} // namespace

std::vector<CMissingSupportFile> FindMissingSupportFiles(const CPagelet& pagelet, const std::string& folder)
{
    std::vector<CMissingSupportFile> missing;
    const std::string target = WithTrailingSlash(folder);
    const SHORT count = pagelet.GetResourceNumber();
    for (SHORT i = 0; i < count; ++i) {
        const std::string name = pagelet.GetResourceName(i);
        // Resources are indexed from 0 to GetResourceNumber() - 1. Empty names and files already
        // in the folder are skipped.
        if (name.empty() || FileExists(target + name))
            continue;
        const std::string source = WithTrailingSlash(pagelet.GetResourceLocalPath(i)) + name;
        // A picture several banners share is listed once per banner.
        bool listed = false;
        // Only failed copies are in missing. A name that copied fine earlier is caught by
        // FileExists on its next turn instead.
        for (const CMissingSupportFile& file : missing)
            listed = listed || file.name == name;
        if (listed)
            continue;
        // Cleared first so the reason describes this copy and not an earlier failure.
        ClearLastFileError();
        if (!CopyFileReplacing(source, target + name))
            missing.push_back({name, DescribeFileError(LastFileError())});
    }
    return missing;
}

std::string MissingSupportFilesMessage(const std::string& writtenPath, const std::vector<CMissingSupportFile>& missing)
{
    if (missing.empty())
        return {};
    std::string message = DisplayText(writtenPath, 1000) + " was written, but " +
                          (missing.size() == 1 ? "this support file" : "these support files") +
                          " could not be copied beside it: ";
    // With 12 missing files, entries 0 to 9 are named and the text ends " and 2 more".
    for (size_t i = 0; i < missing.size() && i < kNamedFiles; ++i) {
        if (i > 0)
            message += ", ";
        message += DisplayText(missing[i].name) + " (" + missing[i].reason + ")";
    }
    if (missing.size() > kNamedFiles)
        message += " and " + FormatInt((long long)(missing.size() - kNamedFiles)) + " more";
    message += ". Without " + std::string(missing.size() == 1 ? "it" : "them") +
               " the banners lose their pictures there.";
    return message;
}

std::string CheckSupportFilesBeside(const CPagelet& pagelet, const std::string& writtenPath)
{
    return MissingSupportFilesMessage(writtenPath, FindMissingSupportFiles(pagelet, PathFolder(writtenPath)));
}
