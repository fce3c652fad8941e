#include "host/client/publishoptions.h"

#include "interface/pageletinterface.h"
#include "platform/registry/profile.h"

namespace {

constexpr const char* kSection = "Settings";
constexpr const char* kEntry = "PlayInTodaysBrowsers";

} // namespace

short PublishedOutputMode(const CPublishOptions& options)
{
    // The block that refers to the support files by their web paths, alone
    // or with the player's line after it.
    return options.withPlayer ? kOutputWebPathsWithPlayer : kOutputWebPaths;
}

bool ReadPlayerSetting(const CProfile& profile)
{
    return profile.GetProfileInt(kSection, kEntry, 1) != 0;
}

bool WritePlayerSetting(CProfile& profile, bool withPlayer)
{
    return profile.WriteProfileInt(kSection, kEntry, withPlayer ? 1 : 0);
}

CPublishOptions PublishOptionsOf(const CProfile& profile)
{
    return {ReadPlayerSetting(profile)};
}
