#include "player/frmRondel.h"

#include "player/Commands.h"
#include "player/CoverArt.h"
#include "player/PlaybackClock.h"
#include "player/PlaybackEngine.h"
#include "player/Playlist.h"
#include "player/Schedule.h"
#include "player/skin/ButtonInput.h"
#include "player/skin/Displays.h"
#include "player/skin/Placement.h"
#include "player/skin/SkinLoader.h"
#include "player/skin/Sliders.h"
#include "player/skin/core/SkinRecords.h"

frmRondel::frmRondel(QWidget* parent)
    : QWidget(parent), m_skin(std::make_unique<SkinRecords>()), m_playlist(std::make_unique<Playlist>(*this)),
      m_coverArt(std::make_unique<CoverArt>(*this)), m_engine(std::make_unique<PlaybackEngine>(*this)),
      m_clock(std::make_unique<PlaybackClock>(*this)), m_commands(std::make_unique<Commands>(*this)),
      m_schedule(std::make_unique<Schedule>(*this)), m_skinLoader(std::make_unique<SkinLoader>(*this)),
      m_displays(std::make_unique<Displays>(*this)), m_buttonInput(std::make_unique<ButtonInput>(*this)),
      m_sliders(std::make_unique<Sliders>(*this)), m_placement(std::make_unique<Placement>(*this)) {
    setObjectName(QStringLiteral("frmRondel"));
}

frmRondel::~frmRondel() = default;
