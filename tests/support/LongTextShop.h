#pragma once
// A shop of the program's own making whose every text field is as long as
// its column lets it be: the demo shop with a few generated customers,
// products, sales and notes (bench/shop), then each text value of every
// table filled out to its column's width with "Ã" (a letter of two bytes, so
// that whatever counts bytes for characters shows). The fields the report
// files link tables or select records by keep their values, so that every
// report still finds its records.
//
// Header-only: it uses the core and the report engine, which the support
// library does not link.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "bench/shop/GeneratedShop.h"
#include "core/FirstStart.h"
#include "core/ScratchFolder.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/report/DefinitionReader.h"
#include "platform/report/ReportJob.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/InstalledClock.h"
#include "platform/runtime/Text.h"
#include "support/WholeHistoryReport.h"

namespace testsupport {

class LongTextShop {
public:
    // `reportFolder` holds the report files whose links are kept.
    explicit LongTextShop(const std::filesystem::path& reportFolder)
    {
        // Written on the shop's own day: a machine clock months away from
        // it is a date the shop does not trust, and writes nothing.
        const std::shared_ptr<rt::Clock> before = rt::installedClock();
        rt::setClock(std::make_shared<rt::ManualClock>(rt::DateTime(bench::ShopToday(), 9)));
        bench::FillShop(folder(), bench::ShopSize{5, 6, 40, 12});
        addWhatNoGeneratorMakes();
        lengthen(keptFields(reportFolder));
        rt::setClock(before);
    }

    const std::filesystem::path& folder() const { return scratch_.path(); }
    std::string path() const { return (folder() / core::DatabaseFileName).string(); }

    // Runs the report `file` of `reportFolder`, installed in the shop's
    // folder, over the shop's whole history, whatever the report's own period.
    report::ReportJob::Output runOverWholeHistory(const std::filesystem::path& reportFolder,
                                                  const std::string& file) const
    {
        return RunOverWholeHistory(reportFolder, file, folder());
    }

private:
    // "table.field" in lower case of every field a report file joins,
    // links a subreport or selects records by.
    static std::set<std::string> keptFields(const std::filesystem::path& reportFolder)
    {
        std::set<std::string> kept;
        const std::regex field(R"(\{([A-Za-z0-9_]+)\.([A-Za-z0-9_]+)\})");
        const std::regex figure(R"(ToNumber\(\{([A-Za-z0-9_]+)\.([A-Za-z0-9_]+)\}\))");
        for (const auto& entry : std::filesystem::directory_iterator(reportFolder)) {
            if (entry.path().extension() != ".rpt")
                continue;
            const report::Definition def = report::DefinitionReader::load(entry.path().string());
            auto keep = [&](const std::string& aliasDotField) {
                const std::size_t dot = aliasDotField.find('.');
                const int table = def.findTable(aliasDotField.substr(0, dot));
                const std::string name = table < 0 ? aliasDotField.substr(0, dot)
                                                   : def.tables[static_cast<std::size_t>(table)].location;
                kept.insert(rt::LCase(name + "." + aliasDotField.substr(dot + 1)));
            };
            for (const report::Join& join : def.joins)
                for (const auto& [left, right] : join.on) {
                    keep(left);
                    keep(right);
                }
            for (const report::Band* band : {&def.reportHeader, &def.pageHeader, &def.detail, &def.pageFooter,
                                             &def.reportFooter})
                for (const report::SubreportRef& sub : band->subreports)
                    for (const auto& [main, own] : sub.links) {
                        keep(main);
                        keep(own);
                    }
            for (const std::string& formula : {def.selection, def.groupSelection})
                for (std::sregex_iterator m(formula.begin(), formula.end(), field), end; m != end; ++m)
                    keep((*m)[1].str() + "." + (*m)[2].str());
            // Text fields that hold figures, which the report reads as numbers.
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator m(text.begin(), text.end(), figure), end; m != end; ++m)
                keep((*m)[1].str() + "." + (*m)[2].str());
        }
        return kept;
    }

    // One record of each kind that the demo and the generated shop leave
    // empty and some report file lists: a settlement of a note, paid
    // payables, a cash-book entry, a conditional sale, a stock transfer, an
    // employee and an entry of her card. Their texts are filled out below.
    void addWhatNoGeneratorMakes() const
    {
        const db::Database database = db::Database::open(path());
        db::Transaction transaction(database);
        const rt::Date day = bench::ShopToday();
        database.execute("INSERT INTO NotaBaixa (Codigo, Cliente, Valor, Processamento, Desconto, Dinheiro, Cheque, "
                         "Cartao, Outros) VALUES ('000001', '000001', 1234567.89, ?, 1234.56, 1234567.89, 0, 0, 0)",
                         {day});
        database.execute("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) SELECT '000001', Codigo, Valor FROM Nota "
                         "ORDER BY Codigo LIMIT 2");
        database.execute("UPDATE ContaPagar SET Baixado = 'S', DataPagamento = ?, ValorPago = Valor WHERE rowid IN "
                         "(SELECT rowid FROM ContaPagar ORDER BY rowid LIMIT 2)",
                         {day});
        database.execute("INSERT INTO LancCaixa (Codigo, Valor, Processamento, Historico) VALUES ('000001', 1234.56, ?, "
                         "'002')",
                         {day});
        database.execute("INSERT INTO Condicional (Codigo, Data, Cliente, Vendedor, FormaPagamento) VALUES ('000001', "
                         "?, '000001', '001', '01')",
                         {day});
        database.execute("INSERT INTO CondicionalItens (Codigo, Produto, Quantidade, ValorUnitario) SELECT '000001', "
                         "Codigo, 2, 12.5 FROM Produto ORDER BY Codigo LIMIT 2");
        database.execute("INSERT INTO Transferencia (Codigo, Data) VALUES ('000001', ?)", {day});
        database.execute("INSERT INTO TransferenciaItens (Codigo, Produto, Atual, Transferido) SELECT '000001', Codigo, "
                         "10, 2 FROM Produto ORDER BY Codigo LIMIT 2");
        database.execute("INSERT INTO Funcionarios (codigo, nome, salario, dataadmissao) VALUES ('099', 'Ana', "
                         "1234.56, ?)",
                         {day});
        database.execute("INSERT INTO LancFuncionario (Codigo, Funcionario, Valor, Processamento, Historico) VALUES "
                         "('000001', '099', 123.45, ?, '002')",
                         {day});
        transaction.commit();
    }

    void lengthen(const std::set<std::string>& kept) const
    {
        const db::Database database = db::Database::open(path());
        db::Transaction transaction(database);
        for (const db::TableDef& table : db::programSchema().tables())
            for (const db::FieldDef& f : table.fields) {
                if (f.type != db::FieldType::Text || f.size < 2 || kept.count(rt::LCase(table.name + "." + f.name)))
                    continue;
                // The stored value stays at the front, so that records keep
                // their order and tell one another apart; an empty field of
                // a unique key stays empty, as several rows may leave it so.
                std::string filler;
                for (int i = 0; i < f.size; ++i)
                    filler += "Ã";
                database.execute("UPDATE [" + table.name + "] SET [" + f.name + "] = substr(COALESCE([" + f.name +
                                     "], '') || ?, 1, ?)" +
                                     (uniqueKey(table, f.name) ? " WHERE COALESCE([" + f.name + "], '') <> ''" : ""),
                                 {filler, f.size});
            }
        transaction.commit();
    }

    static bool uniqueKey(const db::TableDef& table, const std::string& field)
    {
        for (const db::IndexDef& index : table.indexes)
            if (index.unique || index.primary)
                for (const std::string& column : index.columns)
                    if (rt::LCase(column) == rt::LCase(field))
                        return true;
        return false;
    }

    ScratchFolder scratch_;
};

} // namespace testsupport
