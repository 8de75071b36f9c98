#include "player/skin/Displays.h"

#include "platform/Services.h"
#include "player/core/PlaybackState.h"
#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/skin/PlayerFace.h"
#include "player/skin/core/DisplayFormat.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>

Displays::Displays(PlayerFace& face, const PlaybackState& playback) : m_face(face), m_playback(playback) {}

void Displays::SetDD(int index, const QVariant& value) {
    if (index < 1 || index > 6 || m_face.Dig[index]->isHidden())
        return;
    const DigitDef& def = m_face.skin.DigDef[index];
    const PlayerSettings& settings = playerSettings();
    const QLocale locale = QLocale::system();
    const ClockFormat clock{services().clock->now().time(), settings.TimeFmt, locale.amText(),
                            locale.pmText()};
    DisplayText shown = formatDisplayValue(def.Length, value, clock);
    if (shown.marker)
        m_face.Lbl[kLblAmPm]->setText(*shown.marker);
    if (settings.ScrollName == 1 && index == kDigTitle)
        shown.text = scrollTitle(shown.text, def.Length, ScrollStart);

    const QList<DisplayCell> cells = layoutDisplayCells(def, shown.text, shown.blanking);
    if (cells.isEmpty() || m_face.Surface.isNull() || m_face.ResBmp.isNull())
        return;
    const QPoint origin = m_face.Dig[index]->pos();
    QRect drawn;
    {
        QPainter painter(&m_face.Surface);
        for (const DisplayCell& cell : cells) {
            const QPoint target = origin + QPoint(cell.x, 0);
            painter.drawPixmap(target, m_face.ResBmp, m_face.resourcePixels(cell.source));
            drawn |= QRect(target, cell.source.size());
        }
    }
    m_face.window.update(drawn);
}

void Displays::ShowLights() {
    const PlaybackState& p = m_playback;
    const bool on[17] = {false,          false,         p.Playing == 0, p.Paused != 0, p.Playing != 0,
                         p.Intro != 0,   p.STP != 0,    p.Repeat != 0,  p.RptB > 0,    p.Random != 0,
                         p.Shuffle != 0, p.Intro == 0,  p.STP == 0,     p.Repeat == 0, p.RptB == 0,
                         p.Random == 0,  p.Shuffle == 0};
    for (int n = 1; n <= 16; ++n)
        m_face.Ind[n]->setVisible(on[n]);
}

void Displays::Form_Paint() {
    SetDD(kDigPlayTime, m_playback.Elapsed / 1000);
    SetDD(kDigTrack, m_playback.TNum);
    SetDD(kDigClock, 0);
    SetDD(kDigBitRate, leadingNumber(m_face.Lbl[kLblBitRate]->text()));
    SetDD(kDigFrequency, leadingNumber(m_face.Lbl[kLblFrequency]->text()));
    SetDD(kDigTitle, m_playback.SongName);
    m_face.Lbl[kLblClock]->setText(
        services().clock->now().time().toString(QStringLiteral("hh:mm:ss")).left(5));
}
