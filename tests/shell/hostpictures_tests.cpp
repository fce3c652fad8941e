// The host's pictures come decoded from the build (glintra_decode_picture):
// they must be the very pictures that decoding the resource table's PNG
// gives at run time, every one of them, the icon size by size.
#include "host/output/hostpictures.h"
#include "platform/ui/modulepictures.h"
#include "resources/host/hostresources.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(HostPictures, AreThePicturesTheirPngGives)
{
    std::vector<UINT> numbers;
    for (UINT id = 0; id <= 0xFFFF; ++id)
        if (!LoadModuleImages(HostResources(), id).empty())
            numbers.push_back(id);
    ASSERT_FALSE(numbers.empty());
    for (const UINT id : numbers) {
        SCOPED_TRACE("picture " + std::to_string(id));
        EXPECT_EQ(HostDecodedPictures(id).size(), LoadModuleImages(HostResources(), id).size());
        const QImage expected = ModulePicture(HostResources(), id).toImage();
        const QImage actual = HostPicture(id).toImage();
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(actual.format(), expected.format());
        EXPECT_EQ(actual.size(), expected.size());
        EXPECT_EQ(actual.dotsPerMeterX(), expected.dotsPerMeterX());
        EXPECT_TRUE(actual == expected) << "other pixels";
    }
    const QIcon expected = ModuleIcon(HostResources(), IDR_MAINFRAME);
    const QIcon actual = HostIcon();
    EXPECT_EQ(actual.availableSizes(), expected.availableSizes());
    for (const QSize& size : expected.availableSizes())
        EXPECT_TRUE(actual.pixmap(size).toImage() == expected.pixmap(size).toImage()) << size.width() << " pixels";
}

} // namespace
