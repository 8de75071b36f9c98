#include "platform/AlsaSystemVolume.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// A device name no machine has: the volume falls back to the software level.
const QString kNoMixer = QStringLiteral("cantabox_no_such_device");

TEST(AlsaSystemVolumeTest, WithoutAMixerTheSoftwareLevelCarriesTheVolume) {
    auto level = std::make_shared<SoftwareLevel>();
    AlsaSystemVolume volume(level, kNoMixer);
    struct Case {
        double set;
        double read;
    };
    const Case cases[] = {{0.3, 0.3}, {1.0, 1.0},  {0.0, 0.0},
                          {1.7, 1.0}, {-0.2, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (const Case& c : cases) {
        volume.setVolume(c.set);
        EXPECT_DOUBLE_EQ(volume.volume(), c.read) << c.set;
        EXPECT_DOUBLE_EQ(level->level(), c.read) << c.set;
        EXPECT_FALSE(volume.usesMixer());
    }
}

TEST(AlsaSystemVolumeTest, SoftwareLevelAnnouncesOnlyChanges) {
    SoftwareLevel level;
    int changes = 0;
    QObject::connect(&level, &SoftwareLevel::levelChanged, [&] { ++changes; });
    level.setLevel(1.0);
    EXPECT_EQ(changes, 0);
    level.setLevel(0.4);
    level.setLevel(0.4);
    EXPECT_EQ(changes, 1);
}

} // namespace
