#include "catalogue/reports/ReportRender.h"

#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/reports/ReportPainter.h"
#include "platform/Services.h"

#include <QDir>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

} // namespace

std::optional<ReportData> readReportData(ReportKind kind, const QString& connectionName, QString* error) {
    if (connectionName.isEmpty() || !QSqlDatabase::contains(connectionName)) {
        setError(error, QStringLiteral("The catalogue connection %1 is not open.")
                            .arg(connectionName.isEmpty() ? reportDataEnvironment(kind) : connectionName));
        return std::nullopt;
    }
    QSqlDatabase connection = QSqlDatabase::database(connectionName, false);
    if (!connection.isOpen()) {
        // The catalogue was missing or locked when the connection was made;
        // it may be there now.
        if (connection.databaseName().isEmpty()) {
            setError(error, QStringLiteral("Could not find file '%1'.")
                                .arg(QDir::toNativeSeparators(CatalogueDb::catalogueFile())));
            return std::nullopt;
        }
        if (!connection.open()) {
            setError(error, connection.lastError().text());
            return std::nullopt;
        }
    }
    try {
        return loadReportData(reportSource(kind), connection);
    } catch (const EngineError& failure) {
        setError(error, failure.description());
        return std::nullopt;
    }
}

ReportDocument layOutReport(ReportKind kind, ReportData data, const QPageLayout& page) {
    return ReportDocument(reportLayout(kind), std::move(data), services().clock->now().date(),
                          printableHeightTwips(page));
}

bool writeReportPdf(ReportKind kind, ReportData data, const QString& pdfPath, QString* error) {
    return writeReportPdf(kind, std::move(data), pdfPath, defaultReportPaper(), error);
}

bool writeReportPdf(ReportKind kind, ReportData data, const QString& pdfPath, const QPageSize& paper,
                    QString* error) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        setError(error, QStringLiteral("Reports need the graphical application object for their fonts."));
        return false;
    }
    const QString shownPath = QDir::toNativeSeparators(pdfPath);
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Could not write %1: %2").arg(shownPath, file.errorString()));
        return false;
    }
    const ReportLayout layout = reportLayout(kind);
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Cantabox"));
        writer.setTitle(layout.caption);
        writer.setPageLayout(reportPageLayout(layout, paper));
        const ReportDocument document = layOutReport(kind, std::move(data), writer.pageLayout());
        if (!paintReport(document, writer, error))
            return false;
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("Could not write %1: %2").arg(shownPath, file.errorString()));
        return false;
    }
    return true;
}

bool renderReportToPdf(ReportKind kind, const QString& connectionName, const QString& pdfPath,
                       QString* error) {
    std::optional<ReportData> data = readReportData(kind, connectionName, error);
    return data && writeReportPdf(kind, std::move(*data), pdfPath, error);
}
