#include "Network/qnetworkobject.h"

#include "Common/trace.h"
#include "Control/loginapi.h"
#include "Screens/mainwindow.h"

namespace {

constexpr int stationOnline = 1;
constexpr int printStateParameter = 10000;

void describe(DeviceObject &printer, const QVariantMap &station)
{
    printer.sn = station.value("station_sn").toString();
    printer.station_id = station.value("station_id").toString();
    printer.station_name = station.value("station_name").toString();
    printer.station_model = station.value("station_model").toString();
    printer.onlined = station.value("mqtt_status").toInt() == stationOnline;
    printer.is_command = station.value("is_command", printer.is_command).toBool();

    const QString model = printer.station_model.toUpper();
    if (model == "W3011")
        printer.deviceType = DeviceTypeW3011;
    else if (model == "W3010")
        printer.deviceType = DeviceTypeW3010;
}

QVariantMap printStateNotice(const QVariantMap &station)
{
    QVariantMap notice{{"commandType", int(MQTT_CMD_EVENT_NOTICE)}, {"subType", int(PrintStateEvent)}};
    for (const QVariant &entry : station.value("params").toList()) {
        const QVariantMap parameter = entry.toMap();
        if (parameter.value("param_type").toInt() == printStateParameter) {
            notice["value"] = parameter.value("param_value").toInt();
            break;
        }
    }
    return notice;
}

QVariantMap onlineNotice(const QVariantMap &station)
{
    return {{"commandType", int(MQTT_CMD_ONLINE_NOTICE)}, {"value", station.value("mqtt_status").toInt()}};
}

} // namespace

void QNetworkObject::selectPrintList()
{
    TV_TRACE();
    if (!isLogin)
        return;
    const QString token = checkedAuthToken();
    if (token.isEmpty())
        return;

    emit enableRefreshBtnSignal(false);
    TV_LOG() << "m_serverAddress.apiAddress: " << m_serverAddress.apiAddress;
    RequestHttpsObject request =
        cloudRequest(RequestHttpsObject::Post, SELECT_CMD_TYPE_DEVICE_LIST, "/v1/app/query_fdm_list", {});
    request.headers.append({tokenHeader, token.toUtf8()});
    httpsSelect->requestHttpServer(request);
}

void QNetworkObject::selectPrintListSLot() {}

void QNetworkObject::selectPrintDisplayCmd(const QString &)
{
    TV_TRACE();
    selectPrintList();
}

void QNetworkObject::selectPrintPermission()
{
    TV_TRACE();
    const DeviceObjectPtr printer = m_loginApi->getCurrentDeviceObject();
    if (printer)
        httpsSelect->requestHttpServer({apiUrl("/v1/app/hub_acl"),
                                        RequestHttpsObject::Post,
                                        SELECT_CMD_TYPE_HUB_ACL,
                                        compactJson({{"sn", printer->sn}}),
                                        {}});
}

void QNetworkObject::handlePrinterListReply(const QVariantMap &reply)
{
    emit enableRefreshBtnSignal(true);
    if (!isLogin || !mainWindow)
        return;
    if (!isSuccessfulReply(reply)) {
        TV_LOG() << "Query Device List Failed.";
        m_httpRecvData->remove(SELECT_CMD_TYPE_DEVICE_LIST);
        return;
    }

    for (bool &mayShow : mainWindow->getMessageMap())
        mayShow = true;
    // The client needs the printers' keys before it is asked to query them.
    emit setHttpSelectDataToMqttSignal(*m_httpRecvData);
    if (std::exchange(firstDeviceList, false))
        mainWindow->setInterface(m_loginApi);

    const QList<DeviceObjectPtr> updated = takeStations(reply.value("data").toList());
    emit setHttpSelectDataToMqttSignal(*m_httpRecvData);
    emit setMqttDataSignal(m_loginApi->getMqttData());

    // Only now that all is in order, because a panel can answer with a modal notice.
    const QPointer<QNetworkObject> self(this);
    for (const DeviceObjectPtr &printer : updated) {
        emit m_loginApi->updateDeviceObjectSignal(printer);
        if (!self)
            return;
    }
    serveWaitingChooser();
}

QList<DeviceObjectPtr> QNetworkObject::takeStations(const QVariantList &stations)
{
    TV_LOG() << "deviceObjects size: " << m_loginApi->getDeviceObjectListRef().size();
    QStringList listed;
    QList<DeviceObjectPtr> updated;
    for (const QVariant &entry : stations) {
        const QVariantMap station = entry.toMap();
        const QString sn = station.value("station_sn").toString();
        if (sn.isEmpty()) {
            TV_LOG() << "Query Device List Failed.";
            continue;
        }
        TV_LOG() << "Sn: " << sn << ", station_name: " << station.value("station_name").toString()
                 << ", station_id: " << station.value("station_id").toString()
                 << ", is_command: " << station.value("is_command").toBool();
        listed << sn;

        if (const DeviceObjectPtr printer = m_loginApi->findDeviceObject(sn)) {
            describe(*printer, station);
            TV_LOG() << "sn: " << sn << ", onlined: " << int(printer->onlined);
            updated << printer;
        } else {
            addPrinter(station);
        }
        seedNotices(sn, station);
    }
    removePrintersExcept(listed);
    followPrinters(listed);
    return updated;
}

void QNetworkObject::followPrinters(const QStringList &serials)
{
    // The client ignores a subscription until it is connected, and then subscribes the printers in its store.
    // The connection can come up at any moment, so they must be in that store already.
    emit setMqttDataSignal(m_loginApi->getMqttData());
    for (const QString &sn : serials) {
        emit setMqttSnSignal(sn);
        emit setSubscribeSignal(sn, 0);
        emit ctrlMqttCmdSignal(sn, {{"commandType", int(MQTT_CMD_DEVICE_STATUS)}}, QMqttClientTool::QueryTopic);
    }
}

void QNetworkObject::addPrinter(const QVariantMap &station)
{
    const DeviceObjectPtr printer(new DeviceObject);
    describe(*printer, station);
    m_loginApi->getDeviceObjectListRef().append(printer);
    TV_LOG() << "addDeviceObjectSignal: " << printer->station_name;
    emit m_loginApi->addDeviceObjectSignal(printer);
}

void QNetworkObject::seedNotices(const QString &sn, const QVariantMap &station)
{
    MqttNoticeMap store = m_loginApi->getMqttData();
    auto &notices = store[sn];
    notices.remove(MQTT_CMD_PRINT_CONTROL);
    notices[MQTT_CMD_EVENT_NOTICE] = printStateNotice(station);
    notices[MQTT_CMD_ONLINE_NOTICE] = onlineNotice(station);
    m_loginApi->setMqttData(store);
}

void QNetworkObject::removePrintersExcept(const QStringList &listed)
{
    QList<DeviceObjectPtr> &printers = m_loginApi->getDeviceObjectListRef();
    const DeviceObjectPtr current = m_loginApi->getCurrentDeviceObject();

    for (const DeviceObjectPtr &printer : QList<DeviceObjectPtr>(printers)) {
        if (listed.contains(printer->sn))
            continue;
        emit removeDeviceInfo(printer->sn);
        emit m_loginApi->removeDeviceObjectSignal(printer);
        m_loginApi->removeMqttDeviceInfo(printer->sn);
        printers.removeOne(printer);
    }

    if (printers.isEmpty())
        m_loginApi->clearCurrentDeviceObject();
    else if (!printers.contains(current))
        makeShownPrinterCurrent();
}

void QNetworkObject::makeShownPrinterCurrent()
{
    if (mainWindow)
        m_loginApi->setCurrentDeviceObject(m_loginApi->findDeviceObject(mainWindow->shownDeviceSn()));
}
