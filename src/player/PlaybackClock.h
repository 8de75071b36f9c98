#pragma once

class frmRondel;

class PlaybackClock {
public:
    explicit PlaybackClock(frmRondel& player);

private:
    frmRondel& m_player;
};
