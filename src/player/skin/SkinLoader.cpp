#include "player/skin/SkinLoader.h"

#include "platform/AppPaths.h"
#include "platform/Services.h"
#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/core/modCommon.h"
#include "player/skin/Displays.h"
#include "player/skin/IndicatorShape.h"
#include "player/skin/PlayerFace.h"
#include "player/skin/WindowOutline.h"
#include "player/skin/core/SkinReader.h"
#include "player/skin/core/SkinRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

const QString kTitle = QStringLiteral("Cantabox");
constexpr int kMaxPictureSide = 8192;

QString signedNumber(int value) {
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value);
}

QFont skinFont(const QString& name, int points) {
    QFont font(name);
    if (points > 0)
        font.setPointSize(points);
    font.setBold(false);
    return font;
}

// Pixels to twips; a size that does not fit in 16 bits makes the skin invalid.
std::optional<int> toTwips(int pixels, double twipsPerPixel) {
    return roundToInt16(pixels * twipsPerPixel);
}

} // namespace

SkinLoader::SkinLoader(PlayerFace& face, Displays& displays, QTimer& clockTimer)
    : m_face(face), m_displays(displays), m_clockTimer(clockTimer) {}

QString SkinLoader::TipText(const QString& text) {
    return text.startsWith(QLatin1Char('~')) ? QString() : text;
}

void SkinLoader::message(const QString& text) const {
    services().dialogs->message(text, kTitle, Dialogs::Icon::None, Dialogs::Buttons::Ok);
}

void SkinLoader::SelectSkin() {
    const PlayerSettings& settings = playerSettings();
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Select Skin");
    request.filter = QStringLiteral("Skin control file (*.skin)|*.skin");
    request.filterIndex = 1;
    request.initialFolder = settings.SkinPath.isEmpty() ? AppPaths::programFolder() : settings.SkinPath;
    if (const auto choice = services().dialogs->openFile(request))
        LoadSkin(choice->path, false);
}

// The full path of the skin file, or "" when none exists: a path as it
// stands, a name under SkinPath (or the folder of the skin before), then the
// program folder.
QString SkinLoader::locate(const QString& name) const {
    const QString skinPath = modCommon::AddSlash(playerSettings().SkinPath);
    QString base = skinPath;
    if (base.isEmpty())
        base = m_face.skin.SkinDir.isEmpty() ? modCommon::AddSlash(AppPaths::programFolder())
                                             : m_face.skin.SkinDir;
    const bool absolute = name.contains(QLatin1Char(':')) || QDir::isAbsolutePath(name);
    const QString full = absolute ? name : base + name;
    if (modCommon::FileExists(full))
        return full;
    const QString inProgramFolder =
        modCommon::AddSlash(AppPaths::programFolder()) + modCommon::FileNameOf(name);
    return modCommon::FileExists(inProgramFolder) ? inProgramFolder : QString();
}

void SkinLoader::LoadSkin(const QString& requested, bool atStart, bool keepPosition) {
    if (m_loading)
        return;
    QString name = requested;
    if (name.endsWith(QLatin1Char('*'))) {
        const QScreen* screen = m_face.window.screen();
        const int width = screen ? screen->geometry().width() : 0;
        name = name.chopped(1) + QString::number(width) + QStringLiteral(".skin");
    }
    const QString full = locate(name);
    if (full.isEmpty()) {
        message(QStringLiteral("Skin not found!\nSkinName=") + name + QStringLiteral("\nSkinPath=") +
                playerSettings().SkinPath);
        return;
    }
    m_loading = true;
    const bool completed = loadFile(full, atStart, keepPosition);
    for (QPixmap& picture : m_pic)
        picture = QPixmap();
    m_loading = false;
    Q_UNUSED(completed);
}

// Reads and applies the skin file; false when the load was abandoned. Once
// the bitmaps are read, Timer1 is on again however the load ends.
bool SkinLoader::loadFile(const QString& full, bool atStart, bool keepPosition) {
    SkinRecords& skin = m_face.skin;
    PlayerSettings& settings = playerSettings();
    skin.SkinDir = modCommon::FolderOf(full);

    QFile file(full);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    SkinReader reader(file.readAll());
    file.close();
    if (!reader.readHeader()) {
        message(QStringLiteral("Invalid Skin!"));
        return false;
    }
    const std::optional<SkinLayout> layout = reader.readLayout();
    if (!layout)
        return false;
    std::array<WindowSize, 3> sizes{};
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> width = toTwips(layout->sizes[i].width(), m_face.TwipX);
        const std::optional<int> height = toTwips(layout->sizes[i].height(), m_face.TwipY);
        if (!width || !height)
            return false;
        sizes[i] = {*width, *height};
    }
    m_clockTimer.stop();
    struct TimerBack {
        QTimer& timer;
        ~TimerBack() { timer.start(); }
    } timerBack{m_clockTimer};

    if (!loadBitmaps(*layout, atStart))
        return false;
    skin.SkinInfo = layout->info;
    settings.Skin = full;
    skin.WinSize = sizes;
    resetElements();
    m_face.window.resize(qRound(sizes[0].width / m_face.TwipX), qRound(sizes[0].height / m_face.TwipY));

    const std::optional<SkinOptions> options = reader.readOptions();
    if (!options)
        return false;
    m_face.skin.CoolFlag = options->coolFlag;
    place(keepPosition ? 0 : options->placement);

    const SkinElements read = reader.readElements(
        [&skin](const QString& file) { return modCommon::FileExists(skin.SkinDir + file); });
    if (!applyElements(read))
        return false;
    finish(read);
    return true;
}

// Places every element the file lists; false when the load is to be abandoned.
bool SkinLoader::applyElements(const SkinElements& read) {
    for (const SkinElement& element : read.elements) {
        if (!apply(element))
            return false;
    }
    for (const QString& line : read.descriptionLines)
        m_face.skin.SkinInfo += QLatin1Char('\n') + line;
    return !read.abandoned;
}

// The outline, the sizes back to the first, a redraw, and the elements the
// file names that do not exist.
void SkinLoader::finish(const SkinElements& read) {
    if (const std::optional<QRegion> region = outlineRegion(read.outline))
        m_face.window.setMask(*region);
    for (QPixmap& picture : m_pic)
        picture = QPixmap();
    m_face.HFlag = 0;
    m_face.Small = 0;
    m_displays.Form_Paint();
    m_displays.ShowLights();
    if (!read.missing.isEmpty())
        message(
            QStringLiteral("Error in skin file!\nThe skin file contains references to the following elements "
                           "that do not exist!:\n") +
            read.missing);
}

// The main and resource bitmaps; false when the import dialog was cancelled
// or a file is no picture.
bool SkinLoader::loadBitmaps(const SkinLayout& layout, bool atStart) {
    SkinRecords& skin = m_face.skin;
    if (layout.importMode) {
        PlayerSettings& settings = playerSettings();
        skin.SkinDir = modCommon::AddSlash(layout.resource);
        if (atStart) {
            // Before any folder was chosen the skin's own default folder is
            // the only sensible place to look.
            if (!settings.SkinImport.isEmpty())
                skin.SkinDir = modCommon::AddSlash(settings.SkinImport);
            return true;
        }
        Dialogs::FileRequest request;
        request.title = QStringLiteral("Import Skin");
        request.initialFolder = skin.SkinDir;
        request.filter = layout.importFilter;
        request.fileName = layout.importFile;
        const auto choice = services().dialogs->openFile(request);
        if (!choice)
            return false;
        skin.SkinDir = modCommon::FolderOf(choice->path);
        settings.SkinImport = skin.SkinDir;
        return true;
    }
    // Both pictures are read before either is applied: a picture that is
    // there but cannot be read (no picture, no access) makes the skin
    // invalid, and the face stays as it was rather than turning black.
    const QString mainPath = skin.SkinDir + layout.main;
    const QString resourcePath = skin.SkinDir + layout.resource;
    const qreal ratio = m_face.window.devicePixelRatioF();
    const std::optional<QPixmap> main = readPicture(mainPath, ratio);
    const std::optional<QPixmap> resource = readPicture(resourcePath, ratio);
    if ((main && main->isNull()) || (resource && resource->isNull())) {
        message(QStringLiteral("Invalid Skin!"));
        return false;
    }
    if (main)
        setBackground(*main);
    else
        message(QStringLiteral("Main bitmap not found: ") + mainPath);
    if (resource)
        m_face.ResBmp = *resource;
    else
        message(QStringLiteral("Resource bitmap not found: ") + resourcePath);
    return true;
}

std::optional<QPixmap> SkinLoader::readPicture(const QString& path, qreal deviceRatio) {
    if (!modCommon::FileExists(path))
        return std::nullopt;
    QPixmap picture;
    if (!picture.load(path))
        return QPixmap();
    // On a screen of twice the pixels or more, a skin's "name@2x" picture
    // takes the place of "name": the same face with twice the detail. One of
    // any other size does not fit the skin's coordinates and is passed over.
    if (deviceRatio >= 2.0) {
        const QString sharper = sharperPicturePath(path);
        QPixmap detailed;
        if (modCommon::FileExists(sharper) && detailed.load(sharper) &&
            detailed.size() == picture.size() * 2) {
            detailed.setDevicePixelRatio(2.0);
            return detailed;
        }
    }
    return picture;
}

QString SkinLoader::sharperPicturePath(const QString& path) {
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x") +
           (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

void SkinLoader::setBackground(const QPixmap& picture) {
    m_face.Surface = picture.copy();
    m_face.window.update();
}

// Every element hidden and the sliders without travel, before the skin
// places its own.
void SkinLoader::resetElements() {
    m_face.PlNames->hide();
    m_face.iCover->hide();
    for (int n = 1; n <= 50; ++n)
        m_face.Btn[n]->hide();
    for (int n = 1; n <= 20; ++n)
        m_face.Lbl[n]->hide();
    m_face.Img1->hide();
    for (int n = 1; n <= 16; ++n) {
        m_face.Ind[n]->hide();
        m_face.Ind[n]->setGeometry(-10, -10, 5, 5);
    }
    for (int n = 1; n <= 6; ++n)
        m_face.Dig[n]->hide();
    for (int n = 1; n <= 4; ++n) {
        m_face.iSlider[n]->hide();
        m_face.skin.SliderDef[n].TravelX = 0;
        m_face.skin.SliderDef[n].TravelY = 0;
    }
    m_face.window.clearMask();
}

// The skin's placement on the screen, in 32-bit pixels so that screens of
// any size work.
void SkinLoader::place(int placementCode) {
    const QScreen* screen = m_face.window.screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = m_face.window.size();
    QPoint at = m_face.window.pos() - area.topLeft();
    const int right = area.width() - size.width();
    const int bottom = area.height() - size.height();
    switch (placementCode) {
    case 1:
        at = {0, 0};
        break;
    case 2:
        at = {right, 0};
        break;
    case 3:
        at = {right, bottom};
        break;
    case 4:
        at = {0, bottom};
        break;
    case 5:
        at = {right / 2, bottom / 2};
        break;
    default:
        break;
    }
    if (at.x() + size.width() > area.width())
        at.setX(right);
    if (at.x() < 0)
        at.setX(0);
    if (at.y() + size.height() > area.height())
        at.setY(bottom);
    if (at.y() < 0)
        at.setY(0);
    m_face.window.move(area.topLeft() + at);
}

bool SkinLoader::apply(const SkinElement& e) {
    switch (e.letter.unicode()) {
    case 'B':
        applyButton(e);
        return true;
    case 'L':
        applyLabel(e);
        return true;
    case 'D':
        applyDisplay(e);
        return true;
    case 'S':
        applySlider(e);
        return true;
    case 'I':
        applyIndicator(e);
        return true;
    case 'X':
        applyPlaylistBox(e);
        return true;
    case 'C':
        m_face.iCover->setGeometry(e.number(0), e.number(1), e.number(2), e.number(3));
        m_face.iCover->setToolTip(TipText(e.text(0)));
        m_face.iCover->show();
        return true;
    default:
        return applyPicture(e);
    }
}

void SkinLoader::applyButton(const SkinElement& e) {
    const int n = e.index;
    QLabel* button = m_face.Btn[n];
    button->setGeometry(e.number(0), e.number(1), e.number(2), e.number(3));
    button->show();
    button->setToolTip(e.text(1));
    const int px = e.number(4);
    const int py = e.number(5);
    button->setProperty("Tag", signedNumber(px) + QLatin1Char(',') + signedNumber(py));
    SkinRecords& skin = m_face.skin;
    // The pressed image: the block at (PX, PY), or at the button's own
    // place when both are 0.
    const bool ownPlace = px + py == 0;
    skin.BtnPX[n] = ownPlace ? e.number(0) : px;
    skin.BtnPY[n] = ownPlace ? e.number(1) : py;
    const QString key = e.text(0);
    skin.BtnKey[n] = key.isEmpty() ? QLatin1Char(' ') : key.front();
    if (n == Cmd::SkinLink1)
        skin.SkinLink1 = e.text(2);
    if (n == Cmd::SkinLink2)
        skin.SkinLink2 = e.text(2);
}

void SkinLoader::applyLabel(const SkinElement& e) {
    QLabel* label = m_face.Lbl[e.index];
    label->setGeometry(e.number(0), e.number(1), e.number(2), e.number(3));
    label->setToolTip(TipText(e.text(1)));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, skinColor(e.number(4), e.number(5), e.number(6)));
    label->setPalette(palette);
    label->setFont(skinFont(e.text(0), e.number(7)));
    label->show();
}

void SkinLoader::applyDisplay(const SkinElement& e) {
    const int n = e.index;
    DigitDef def{e.number(2), e.number(3), e.number(4), e.number(5),
                 e.number(6), e.number(7), e.number(8), e.number(9)};
    m_face.skin.DigDef[n] = def;
    const int width = def.Length == 0 || n == 3 ? 4 * def.CW + def.SepW : def.CW * def.Length;
    m_face.Dig[n]->setGeometry(e.number(0), e.number(1), width, def.CH);
    m_face.Dig[n]->setToolTip(e.text(0));
    m_face.Dig[n]->show();
}

void SkinLoader::applySlider(const SkinElement& e) {
    const int n = e.index;
    SliderDefinition def{e.number(0), e.number(1), e.number(2),
                         e.number(3), e.number(4), e.number(5),
                         e.number(6), e.number(7), 0};
    m_face.skin.SliderDef[n] = def;
    QLabel* slider = m_face.iSlider[n];
    slider->setToolTip(TipText(e.text(0)));
    slider->setGeometry(def.X, def.Y, def.W, def.H);
    slider->setPixmap(m_face.resourcePart(QRect(def.SX, def.SY, def.W, def.H)));
    slider->show();
}

void SkinLoader::applyIndicator(const SkinElement& e) {
    auto* light = static_cast<IndicatorShape*>(m_face.Ind[e.index]);
    light->setGeometry(e.number(0), e.number(1), e.number(2), e.number(3));
    light->setFillColor(skinColor(e.number(4), e.number(5), e.number(6)));
    light->setShape(e.number(7));
}

void SkinLoader::applyPlaylistBox(const SkinElement& e) {
    QListWidget* box = m_face.PlNames;
    box->setToolTip(TipText(e.text(1)));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, skinColor(e.number(4), e.number(5), e.number(6)));
    palette.setColor(QPalette::Base, skinColor(e.number(7), e.number(8), e.number(9)));
    box->setPalette(palette);
    box->setFont(skinFont(e.text(0), e.number(10)));
    box->setGeometry(e.number(0), e.number(1), e.number(2), e.number(3));
    box->show();
}

// "R", "W", "Z" and "U": composing the bitmaps from another skin's pictures.
bool SkinLoader::applyPicture(const SkinElement& e) {
    switch (e.letter.unicode()) {
    case 'R': {
        const QString path = m_face.skin.SkinDir + e.text(0);
        if (!modCommon::FileExists(path))
            return true;
        return m_pic[e.index].load(path);
    }
    case 'W': {
        // A work picture larger than any screen is a broken skin, not a
        // reason to claim gigabytes.
        if (e.number(0) > kMaxPictureSide || e.number(1) > kMaxPictureSide)
            return false;
        QPixmap sized(std::max(1, e.number(0)), std::max(1, e.number(1)));
        sized.fill(Qt::black);
        if (!m_pic[e.index].isNull()) {
            QPainter painter(&sized);
            painter.drawPixmap(0, 0, m_pic[e.index]);
        }
        m_pic[e.index] = sized;
        return true;
    }
    case 'Z': {
        if (m_pic[e.index].isNull() || m_pic[2].isNull())
            return true;
        QPainter painter(&m_pic[e.index]);
        painter.drawPixmap(QPoint(e.number(4), e.number(5)), m_pic[2],
                           QRect(e.number(0), e.number(1), e.number(2), e.number(3)));
        return true;
    }
    case 'U':
        setBackground(m_pic[0]);
        m_face.ResBmp = m_pic[1].copy();
        return true;
    default:
        return true;
    }
}
