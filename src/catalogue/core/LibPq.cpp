#include "catalogue/core/LibPq.h"

#include "catalogue/core/EngineError.h"

#include <dlfcn.h>
#include <variant>

namespace {

/// The library as the driver of Qt's QPSQL connections links it, so that
/// both use one copy of it.
constexpr const char* kLibrary = "libpq.so.5";

std::variant<LibPq, QString> load() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return QStringLiteral("The PostgreSQL client library could not be loaded: %1")
            .arg(QString::fromLocal8Bit(dlerror()));
    LibPq pq{};
    const char* missing = nullptr;
    const auto resolve = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        if (!function && !missing)
            missing = name;
    };
    resolve(pq.conninfoParse, "PQconninfoParse");
    resolve(pq.conninfoFree, "PQconninfoFree");
    resolve(pq.conndefaults, "PQconndefaults");
    resolve(pq.freemem, "PQfreemem");
    resolve(pq.setNoticeProcessor, "PQsetNoticeProcessor");
    resolve(pq.status, "PQstatus");
    resolve(pq.errorMessage, "PQerrorMessage");
    resolve(pq.sendQueryParams, "PQsendQueryParams");
    resolve(pq.setSingleRowMode, "PQsetSingleRowMode");
    resolve(pq.getResult, "PQgetResult");
    resolve(pq.resultStatus, "PQresultStatus");
    resolve(pq.resultErrorField, "PQresultErrorField");
    resolve(pq.cmdTuples, "PQcmdTuples");
    resolve(pq.nfields, "PQnfields");
    resolve(pq.getisnull, "PQgetisnull");
    resolve(pq.getvalue, "PQgetvalue");
    resolve(pq.getlength, "PQgetlength");
    resolve(pq.clear, "PQclear");
    resolve(pq.getCancel, "PQgetCancel");
    resolve(pq.cancel, "PQcancel");
    resolve(pq.freeCancel, "PQfreeCancel");
    if (missing)
        return QStringLiteral("The PostgreSQL client library %1 has no %2.").arg(kLibrary, missing);
    return pq;
}

} // namespace

const LibPq& LibPq::get() {
    static const std::variant<LibPq, QString> loaded = load();
    if (const QString* failure = std::get_if<QString>(&loaded))
        throw EngineError(*failure);
    return std::get<LibPq>(loaded);
}
