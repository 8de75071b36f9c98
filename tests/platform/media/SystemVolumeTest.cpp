#include "platform/AlsaSystemVolume.h"
#include "platform/MixerLevel.h"

#include <cmath>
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

// A mixer control of 88 steps, as many sound cards have: the level set is the
// level read while the control stays where it was put, so steps of 5 % and a
// mute (which the player takes in whole percents) never drift.
TEST(AlsaSystemVolumeTest, ACoarseMixerReadsBackTheLevelSet) {
    MixerLevel mixer(0, 87);
    long raw = mixer.toRaw(1.0);
    const auto set = [&](double level) {
        raw = mixer.toRaw(level);
        mixer.remember(level, raw);
    };
    for (int step = 0; step < 3; ++step)
        set(mixer.level(raw) - 0.05);
    EXPECT_DOUBLE_EQ(mixer.level(raw), 1.0 - 0.05 - 0.05 - 0.05);
    for (int round = 0; round < 5; ++round) {
        const int saved = int(std::floor(mixer.level(raw) * 100.0 + 1e-9));
        set(0.0);
        set(saved / 100.0);
    }
    EXPECT_EQ(int(std::floor(mixer.level(raw) * 100.0 + 1e-9)), 85);

    // Another program moved the control: its own position counts.
    raw = 44;
    EXPECT_DOUBLE_EQ(mixer.level(raw), 44.0 / 87.0);
    EXPECT_EQ(mixer.toRaw(1.7), 87);
    EXPECT_EQ(mixer.toRaw(-1.0), 0);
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
