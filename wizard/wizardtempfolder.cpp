/*
 * Names, empties and sweeps the wizard's per-process temp folders, "wizard-<process id>" inside
 * the program's temp folder. Removal is one level deep. The sweep finds folders left by processes
 * that have ended.
 */
#include "wizard/wizardtempfolder.h"

#include "platform/base/files.h"
#include "platform/base/numbers.h"
#include "platform/base/processes.h"

#include <filesystem>

#include <unistd.h>

std::string WizardTempFolderFor(const std::string& serverFolder, bool serverWritable, const std::string& cacheFolder,
                                long processId)
{
    // Process 4321 gets "<program temp folder>/wizard-4321".
    return ProgramTempFolderFor(serverFolder, serverWritable, cacheFolder) + "/wizard-" + FormatInt(processId);
}

std::string WizardTempFolder(const std::string& serverFolder)
{
    return ProgramTempFolder(serverFolder) + "/wizard-" + FormatInt(static_cast<long>(::getpid()));
}

void EmptyAndRemoveFolder(const std::string& folder)
{
    if (!FolderExists(folder))
        return;
    // Only files directly in the folder are deleted. RemoveFolder can then succeed only if nothing
    // else is left.
    for (const std::string& name : FindFiles(folder, "*.*"))
        DeleteFileAt(folder + "/" + name);
    RemoveFolder(folder);
}

void RemoveWizardTempFolder(const std::string& folder)
{
    EmptyAndRemoveFolder(folder);
    // The folder around it: the server's tmp, or the cache's own folder;
    // another program's folder keeps it.
    RemoveFolder(PathFolder(folder));
}

void RemoveAbandonedWizardFolders(const std::string& serverFolder)
{
    // The parent is taken from this process's own folder name, so the sweep looks where the wizard
    // writes.
    const std::string parent = PathFolder(WizardTempFolder(serverFolder));
    std::error_code error;
    std::vector<std::string> abandoned;
    // With the error_code form, a missing parent gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        constexpr std::string_view prefix = "wizard-";
        // Only "wizard-" plus 1 to 9 digits without a leading zero passes; "wizard-",
        // "wizard-0123" and "wizard-12a" are skipped.
        if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 9 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos || name[prefix.size()] == '0')
            continue;
        std::error_code kind;
        // Symlinks and anything that is not a directory are skipped.
        if (!entry.is_directory(kind) || entry.is_symlink(kind))
            continue;
        const long processId = ParseLeadingInt(std::string_view(name).substr(prefix.size()));
        if (processId != long(::getpid()) && !ProcessIsRunning(processId, 0))
            abandoned.push_back(parent + "/" + name);
    }
    // Removal waits until iteration ends, so the directory is not changed while being read.
    for (const std::string& folder : abandoned)
        RemoveFolderTree(folder);
}
