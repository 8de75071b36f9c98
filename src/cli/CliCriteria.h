#pragma once

#include "catalogue/core/SearchQuery.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

/// The criteria options that search and locate share: one per column, --or
/// and --type.
class CliCriteria {
public:
    CliCriteria();
    void addTo(QCommandLineParser& parser) const;
    SearchCriteria criteria(const QCommandLineParser& parser) const;

private:
    QCommandLineOption m_artist, m_song, m_album, m_year, m_comment, m_disk, m_path, m_anyOf, m_type;
};
