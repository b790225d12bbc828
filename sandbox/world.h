#pragma once

#include "sandbox/base/broker.h"
#include "sandbox/base/certificates.h"
#include "sandbox/cloud/cloud.h"
#include "sandbox/printer/printer.h"

#include <vector>

namespace Sandbox {

/// Everything beyond the computer: a cloud with one account, a broker, and that account's printers.
///
/// The plugin reads its settings once, so a process has one World, started before the plugin is loaded.
class World
{
public:
    struct PrinterPlan
    {
        QString name;
        Printer::Model model = Printer::Model::W3011;
        bool online = true;
    };

    struct Plan
    {
        QList<PrinterPlan> printers = {
            {"Workshop", Printer::Model::W3011},
            {"Studio", Printer::Model::W3010},
            {"Garage", Printer::Model::W3011, false},
        };
        double timeScale = 1;      ///< see Printer::Config
        int reportInterval = 1000; ///< see Printer::Config
    };

    /// A row of the region table.
    static constexpr char homeRegion[] = "United States";

    World();
    ~World();

    /// Starts the peers, waits until the printers are on the broker, and makes the application ready for them: it
    /// trusts their certificates, and has beside it the files that a deployment ships.
    [[nodiscard]] bool start(const Plan &plan);
    [[nodiscard]] bool start();

    const Cloud::Account &account() const { return m_account; }
    const Certificates &certificates() const { return m_certificates; }
    Cloud &cloud() { return m_cloud; }
    Broker &broker() { return m_broker; }

    /// In the order of the plan.
    Printer &printer(int index) { return *m_printers.at(index); }

    /// The printers, as the cloud lists them at the moment.
    QList<Cloud::Station> stations() const;

    /// Makes the cloud list stations() again, after a list was set by hand.
    void listAllPrinters();

private:
    void addPrinter(const PrinterPlan &printer, const Plan &plan);
    bool deploy() const;

    const Cloud::Account m_account;
    const Certificates m_certificates;
    const QByteArray m_iv;
    const QString m_printerPassword;
    Broker m_broker;
    QStringList m_names;
    std::vector<std::unique_ptr<Printer>> m_printers;
    Cloud m_cloud; ///< last, because its threads ask the printers for their state
};

} // namespace Sandbox
