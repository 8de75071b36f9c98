#pragma once

#include <QPixmap>
#include <QString>
#include <array>
#include <optional>

class Displays;
struct PlayerFace;
class QTimer;
struct SkinElement;
struct SkinElements;
struct SkinLayout;
struct SkinOptions;

/// Reads a skin control file and applies it to the player window: bitmaps,
/// elements, window size, placement and outline.
class SkinLoader {
public:
    /// The playback clock's timer rests while a skin loads.
    SkinLoader(PlayerFace& face, Displays& displays, QTimer& clockTimer);

    /// Loads the skin named (a path, or a name looked up under SkinPath and
    /// then the program folder). atStart is set only for the start-up call,
    /// which never shows the import dialog. keepPosition leaves the window
    /// where it stands (kept inside the screen) instead of placing it by the
    /// skin's placement code: start-up passes it for a saved position.
    void LoadSkin(const QString& name, bool atStart, bool keepPosition = false);
    /// Lets the user pick a skin file and loads it.
    void SelectSkin();

    /// "" for a text beginning with "~", else the text.
    static QString TipText(const QString& text);

private:
    bool loadFile(const QString& fullPath, bool atStart, bool keepPosition);
    QString locate(const QString& name) const;
    bool loadBitmaps(const SkinLayout& layout, bool atStart);
    void resetElements();
    void place(int placementCode);
    bool applyElements(const SkinElements& read);
    void finish(const SkinElements& read);
    bool apply(const SkinElement& element);
    void applyButton(const SkinElement& element);
    void applyLabel(const SkinElement& element);
    void applyDisplay(const SkinElement& element);
    void applySlider(const SkinElement& element);
    void applyIndicator(const SkinElement& element);
    void applyPlaylistBox(const SkinElement& element);
    bool applyPicture(const SkinElement& element);
    /// The picture of an existing file (a null one when it cannot be read);
    /// std::nullopt when there is no such file.
    /// A skin picture; on a screen of the given device pixel ratio (2 or
    /// more), its "@2x" sibling when the skin ships one.
    static std::optional<QPixmap> readPicture(const QString& path, qreal deviceRatio = 1.0);
    /// "folder/name@2x.ext" for "folder/name.ext".
    static QString sharperPicturePath(const QString& path);
    void setBackground(const QPixmap& picture);
    void message(const QString& text) const;

    PlayerFace& m_face;
    Displays& m_displays;
    QTimer& m_clockTimer;
    /// The work pictures of a composed skin; empty outside a load.
    std::array<QPixmap, 3> m_pic;
    bool m_loading = false;
};
