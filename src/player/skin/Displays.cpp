#include "player/skin/Displays.h"

#include "platform/Services.h"
#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/frmRondel.h"
#include "player/skin/core/DisplayFormat.h"
#include "player/skin/core/SkinRecords.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>

Displays::Displays(frmRondel& player) : m_player(player) {}

void Displays::SetDD(int index, const QVariant& value) {
    if (index < 1 || index > 6 || m_player.Dig[index]->isHidden())
        return;
    const DigitDef& def = m_player.skin().DigDef[index];
    const PlayerSettings& settings = playerSettings();
    const QLocale locale = QLocale::system();
    const ClockFormat clock{services().clock->now().time(), settings.TimeFmt, locale.amText(),
                            locale.pmText()};
    DisplayText shown = formatDisplayValue(def.Length, value, clock);
    if (shown.marker)
        m_player.Lbl[kLblAmPm]->setText(*shown.marker);
    if (settings.ScrollName == 1 && index == kDigTitle)
        shown.text = scrollTitle(shown.text, def.Length, m_player.ScrollStart);

    const QList<DisplayCell> cells = layoutDisplayCells(def, shown.text, shown.blanking);
    if (cells.isEmpty() || m_player.Surface.isNull() || m_player.ResBmp.isNull())
        return;
    const QPoint origin = m_player.Dig[index]->pos();
    QRect drawn;
    {
        QPainter painter(&m_player.Surface);
        for (const DisplayCell& cell : cells) {
            const QPoint target = origin + QPoint(cell.x, 0);
            painter.drawPixmap(target, m_player.ResBmp, cell.source);
            drawn |= QRect(target, cell.source.size());
        }
    }
    m_player.update(drawn);
}

void Displays::ShowLights() {
    const frmRondel& p = m_player;
    const bool on[17] = {false,          false,         p.Playing == 0, p.Paused != 0, p.Playing != 0,
                         p.Intro != 0,   p.STP != 0,    p.Repeat != 0,  p.RptB > 0,    p.Random != 0,
                         p.Shuffle != 0, p.Intro == 0,  p.STP == 0,     p.Repeat == 0, p.RptB == 0,
                         p.Random == 0,  p.Shuffle == 0};
    for (int n = 1; n <= 16; ++n)
        m_player.Ind[n]->setVisible(on[n]);
}

void Displays::Form_Paint() {
    SetDD(kDigPlayTime, m_player.Elapsed / 1000);
    SetDD(kDigTrack, m_player.TNum);
    SetDD(kDigClock, 0);
    SetDD(kDigBitRate, leadingNumber(m_player.Lbl[kLblBitRate]->text()));
    SetDD(kDigFrequency, leadingNumber(m_player.Lbl[kLblFrequency]->text()));
    SetDD(kDigTitle, m_player.SongName);
    m_player.Lbl[kLblClock]->setText(
        services().clock->now().time().toString(QStringLiteral("hh:mm:ss")).left(5));
}
