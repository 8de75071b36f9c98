#pragma once

#include <libpq-fe.h>

/// The PostgreSQL client library's functions that server catalogues use,
/// loaded the first time one is: the library brings a score of others with
/// it (TLS, Kerberos, LDAP), which would otherwise be loaded at the start of
/// every command, most of which only ever open a catalogue file.
struct LibPq {
    decltype(&::PQconninfoParse) conninfoParse;
    decltype(&::PQconninfoFree) conninfoFree;
    decltype(&::PQconndefaults) conndefaults;
    decltype(&::PQfreemem) freemem;
    decltype(&::PQsetNoticeProcessor) setNoticeProcessor;
    decltype(&::PQstatus) status;
    decltype(&::PQerrorMessage) errorMessage;
    decltype(&::PQsendQueryParams) sendQueryParams;
    decltype(&::PQsetSingleRowMode) setSingleRowMode;
    decltype(&::PQgetResult) getResult;
    decltype(&::PQresultStatus) resultStatus;
    decltype(&::PQresultErrorField) resultErrorField;
    decltype(&::PQcmdTuples) cmdTuples;
    decltype(&::PQnfields) nfields;
    decltype(&::PQgetisnull) getisnull;
    decltype(&::PQgetvalue) getvalue;
    decltype(&::PQgetlength) getlength;
    decltype(&::PQclear) clear;
    decltype(&::PQgetCancel) getCancel;
    decltype(&::PQcancel) cancel;
    decltype(&::PQfreeCancel) freeCancel;

    /// The library, loaded on the first call; throws EngineError, naming the
    /// library and why, when it cannot be.
    static const LibPq& get();
};
