#pragma once

#include <QString>
#include <stdexcept>

/// A refused catalogue engine operation, carrying the engine's description.
class EngineError : public std::runtime_error {
public:
    explicit EngineError(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    QString description() const { return m_description; }

private:
    QString m_description;
};
