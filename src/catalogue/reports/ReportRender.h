#pragma once

#include "catalogue/reports/ReportData.h"
#include "catalogue/reports/ReportDocument.h"
#include "catalogue/reports/ReportLayouts.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <optional>

/// Reads the report's rows from the catalogue through the named connection.
/// Returns std::nullopt with the engine's description when the connection is
/// missing or the command fails.
std::optional<ReportData> readReportData(ReportKind kind, const QString& connectionName, QString* error);

/// Lays the report's rows out for a page, dated today by the services' clock.
ReportDocument layOutReport(ReportKind kind, ReportData data, const QPageLayout& page);

/// Writes rows already read as the report's PDF file on the paper of the
/// user's region. The file is replaced only when the whole report was
/// written. Needs a QGuiApplication (the offscreen platform will do).
bool writeReportPdf(ReportKind kind, ReportData data, const QString& pdfPath, QString* error);
/// The same on the given paper.
bool writeReportPdf(ReportKind kind, ReportData data, const QString& pdfPath, const QPageSize& paper,
                    QString* error);

/// Writes the report of the catalogue behind the connection as a PDF file on
/// the paper of the user's region, laid out and drawn page by page as the rows
/// are read, so that its memory stays flat whatever the number of rows: a
/// first pass over the groups alone counts the pages for "%P". The file is
/// replaced only when the whole report was written. Throws EngineError with
/// the engine's description when the catalogue cannot be read; returns false
/// with a one-line reason when the PDF cannot be written.
bool writeCatalogueReportPdf(ReportKind kind, const QSqlDatabase& connection, const QString& pdfPath,
                             QString* error);
/// The same on the given paper.
bool writeCatalogueReportPdf(ReportKind kind, const QSqlDatabase& connection, const QString& pdfPath,
                             const QPageSize& paper, QString* error);

/// Writes the report of the catalogue behind the named connection as a PDF
/// file (see writeCatalogueReportPdf). Returns false with a one-line reason on
/// failure.
bool renderReportToPdf(ReportKind kind, const QString& connectionName, const QString& pdfPath,
                       QString* error);
