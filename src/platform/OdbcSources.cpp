#include "platform/OdbcSources.h"

#include <sql.h>
#include <sqlext.h>

QString ListOdbcDataSources(qint32& index) {
    if (index < 0)
        return {};
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return {};
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);

    QString result;
    SQLCHAR name[256];
    SQLCHAR description[256];
    SQLUSMALLINT direction = SQL_FETCH_FIRST_USER;
    for (qint32 i = 0; i <= index; ++i) {
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT descriptionLength = 0;
        const SQLRETURN rc = SQLDataSources(env, direction, name, sizeof name, &nameLength,
                                            description, sizeof description, &descriptionLength);
        if (!SQL_SUCCEEDED(rc))
            break;
        direction = SQL_FETCH_NEXT;
        if (i == index) {
            const int length = qBound(0, int(nameLength), int(sizeof name) - 1);
            result = QString::fromLocal8Bit(reinterpret_cast<const char*>(name), length);
        }
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return result;
}
