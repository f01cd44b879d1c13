#pragma once
// The ODBC data sources of the current user, from the unixODBC driver
// manager (the user's odbc.ini; $ODBCINI names another). Data sources set up
// for every user of the machine are not listed.

#include <QString>
#include <QtGlobal>

// The name of data source number index (from 0), in the order the driver
// manager lists them; empty when there is no such source or the list cannot
// be read. index is left unchanged. A caller fills a list by asking for 0, 1,
// 2, ... until the result is empty.
QString ListOdbcDataSources(qint32& index);
