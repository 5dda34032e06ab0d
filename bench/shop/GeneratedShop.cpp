/*
 * Builds a shop database of a chosen size in a folder and keeps it for later runs. The program's
 * own creation code makes the tables, then the demo customers and products give way to generated
 * ones, and sales and notes follow, all in one transaction. One seeded random generator passes
 * through the fill functions in turn, so an added, dropped or moved draw changes every row drawn
 * after it. A marker file written last tells a finished folder from an interrupted one.
 */
#include "bench/shop/GeneratedShop.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>
#include "core/DemoShop.h"
#include "core/FirstStart.h"
#include "platform/db/Database.h"
#include "platform/runtime/Currency.h"

namespace bench {

namespace {

constexpr const char* FirstNames[] = {
    "Maria", "José", "João", "Ana", "Antônio", "Francisco", "Luíza", "Conceição", "Sebastião", "Mônica",
    "Márcio", "Cláudia", "Fábio", "Sérgio", "Patrícia", "Flávia", "Inês", "Joaquim", "Lúcia", "Vitória",
    "Rogério", "Célia", "Ângela", "Otávio", "Érica", "Raimundo", "Tânia", "Valéria", "Caio", "Íris",
};
// The apostrophes in Sant'Ana and D'Ávila reach the inserts as bound parameters, not as SQL text.
constexpr const char* Surnames[] = {
    "Silva", "Santos", "Oliveira", "Souza", "Araújo", "Gonçalves", "Conceição", "Sant'Ana", "D'Ávila", "Lima",
    "Ribeiro", "Simões", "Magalhães", "Falcão", "Brandão", "Guimarães", "Assunção", "Nóbrega", "Fontes", "Pereira",
    "Carvalho", "Gomes", "Martins", "Rocha", "Mendonça", "Almeida", "Barros", "Freitas", "Estêvão", "Cortês",
};
constexpr const char* Cities[] = {
    "São Paulo", "Três Lagoas", "Campinas", "Ribeirão Preto", "Belo Horizonte", "Maringá", "Goiânia", "Jundiaí",
};
constexpr const char* ProductWords[] = {
    "Arroz", "Feijão", "Café", "Açúcar", "Óleo", "Macarrão", "Sabão", "Água", "Suco", "Biscoito",
    "Farinha", "Leite", "Chá", "Pão", "Molho", "Azeite", "Sal", "Fubá", "Maçã", "Limão",
};
constexpr const char* ProductKinds[] = {"Tipo 1", "Integral", "Especial", "Light", "Tradicional", "Orgânico",
                                        "Premium", "Econômico"};
constexpr const char* ProductSizes[] = {"500g", "1kg", "2kg", "5kg", "1l", "1,5l", "200ml", "12un"};

// Pads with zeros on the left: code(42, 6) gives 000042. The width is a minimum, so a number with
// more digits is written whole, not cut.
std::string code(long long n, int width)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*lld", width, n);
    return buf;
}

// Takes exactly one draw. The remainder gives the same pick under every standard library, which
// std::uniform_int_distribution does not promise.
template <class T, std::size_t N>
const T& pick(std::mt19937& random, const T (&list)[N])
{
    return list[random() % N];
}

// Turns whole cents into the raw units of Currency, so no floating point is involved: cents(12345)
// is 123.45.
rt::Currency cents(long long c)
{
    return rt::Currency::fromRaw(c * (rt::Currency::Scale / 100));
}

void addCustomers(const db::Database& database, std::mt19937& random, const ShopSize& size)
{
    for (int i = 1; i <= size.customers; ++i) {
        // The longest name these lists can make is 35 bytes in UTF-8, so the cut to 40 below does
        // not reach an accented letter. Longer names in the lists would need this checked again.
        const std::string name = std::string(pick(random, FirstNames)) + " " + pick(random, Surnames) + " " +
                                 pick(random, Surnames);
        database.execute("INSERT INTO Clientes (codigo, nome, endereco, bairro, cidade, uf, cep, fisica, juridica, "
                         "limitecredito, datacadastro) VALUES (?, ?, ?, 'Centro', ?, 'SP', '01000-000', 1, 0, ?, ?)",
                         {code(i, 6), name.substr(0, 40), "Rua " + std::string(pick(random, Surnames)) + ", " +
                                                               std::to_string(random() % 2000),
                          pick(random, Cities), cents(50000 + random() % 500000), ShopToday().addDays(-(i % 3000))});
    }
    // An update changes nothing when its row is missing, so this counts on the series row being
    // there since the database was created. The sales and notes insert their series rows instead.
    database.execute("UPDATE SerieCodigo SET Ultimo = ? WHERE Serie = 'Clientes'", {size.customers});
}

// Each product is one row in each of three tables, tied by the same code and name. Stock is drawn
// from 0 to 299 against a minimum of 5 and a maximum of 200, so some products fall below the one
// and some above the other.
void addProducts(const db::Database& database, std::mt19937& random, const ShopSize& size)
{
    for (int i = 1; i <= size.products; ++i) {
        const std::string c = code(i, 8);
        // The number at the end keeps names apart when the three words repeat.
        const std::string name = std::string(pick(random, ProductWords)) + " " + pick(random, ProductKinds) + " " +
                                 pick(random, ProductSizes) + " " + std::to_string(i);
        const rt::Currency price = cents(100 + random() % 20000);
        database.execute("INSERT INTO Produto (Codigo, Produto, Grupo, DescGrupo, Marca, DescMarca, Embalagem, "
                         "DescEmbalagem, Margem, IcmsSaida, icmsentrada, Desconto, Comissao, Sistema) "
                         "VALUES (?, ?, '001', 'Mercearia', '001', 'Boa Safra', 'UN', 'Unidade', 30, 18, 0, 10, 0, 0)",
                         {c, name});
        database.execute("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario, ValorAtacado) VALUES (?, ?, ?, ?)",
                         {c, name, price, price});
        database.execute("INSERT INTO EstoqueAtual (Codigo, Produto, Minimo, Maximo, Atual) VALUES (?, ?, 5, 200, ?)",
                         {c, name, rt::Currency::fromUnits(random() % 300)});
    }
    database.execute("UPDATE SerieCodigo SET Ultimo = ? WHERE Serie = 'Produto'", {size.products});
}

// Sales over the last two years, one to four items each, a card entry
// ("002") for each sale on credit.
void addSales(const db::Database& database, std::mt19937& random, const ShopSize& size)
{
    // Raised before each use, so the first card entry is 500001. About two sales in three are on
    // credit, so LargeShop ends near 833000, still six digits.
    long long entry = 500000;
    for (int i = 1; i <= size.sales; ++i) {
        const std::string sale = code(i, 6);
        const std::string customer = code(1 + random() % size.customers, 6);
        // The draw is unsigned, so it is cast before the minus sign; otherwise the negation would
        // wrap round. The days run from today back to 729 days ago.
        const rt::Date day = ShopToday().addDays(-static_cast<int>(random() % 730));
        const int items = 1 + static_cast<int>(random() % 4);
        rt::Currency total;
        for (int k = 1; k <= items; ++k) {
            const rt::Currency unit = cents(100 + random() % 20000);
            const rt::Currency quantity = rt::Currency::fromUnits(1 + random() % 5);
            const rt::Currency line = unit * quantity;
            total += line;
            // The product comes from a formula, not a draw: sale 1, item 1 gives 7 + 7919 = 7926,
            // hence product 00007927. At 20000 or 200000 products the steps of 7919 keep the items
            // of one sale distinct.
            database.execute("INSERT INTO VendaItens (Codigo, Item, ValorUnitario, Quantidade, AcrescimoReal, "
                             "Acrescimo, DescontoReal, Desconto, ValorTotal) VALUES (?, ?, ?, ?, 1, 0, 1, 0, ?)",
                             {sale, code(1 + (i * 7 + k * 7919) % size.products, 8), unit, quantity, line});
        }
        const bool credit = random() % 3 != 0;
        // Written after its items because the total is only known once their lines are summed.
        database.execute("INSERT INTO Venda (Codigo, Data, Hora, Cliente, Vendedor, Parcelas, DescParcelas, SubTotal, "
                         "Acrescimos, Descontos, Total, Dinheiro1, Nota1, Usuario) "
                         "VALUES (?, ?, '10:30', ?, '001', ?, ?, ?, 0, 0, ?, ?, ?, 'Gerente')",
                         {sale, day, customer, credit ? "02" : "01", credit ? "30/60 Dias" : "À Vista", total, total,
                          !credit, credit});
        if (credit)
            database.execute("INSERT INTO LancCliente (Codigo2, Cliente, Valor, Processamento, Historico, "
                             "DescHistorico, CodigoVenda) VALUES (?, ?, ?, ?, '002', 'Venda', ?)",
                             {code(++entry, 6), customer, total, day, sale});
    }
    database.execute("INSERT INTO SerieCodigo (Serie, Ultimo) VALUES ('Venda', ?)", {size.sales});
    database.execute("INSERT INTO SerieCodigo (Serie, Ultimo) VALUES ('LancCliente.Codigo2', ?)", {entry});
}

// Notes due from two years ago to three months ahead: those due in the
// future are open, most of the past ones settled; about one customer in
// three ends up with an overdue note.
void addNotes(const db::Database& database, std::mt19937& random, const ShopSize& size)
{
    // At least 1, because the value is a divisor below and a shop with fewer than three customers
    // would give 0.
    const int overdueCustomers = std::max(1, size.customers / 3);
    for (int i = 1; i <= size.notes; ++i) {
        // From 730 days ago to 89 days ahead; the cast keeps the subtraction signed.
        const int offset = static_cast<int>(random() % 820) - 730;
        const rt::Date due = ShopToday().addDays(offset);
        // Only a note already due takes the second draw, which leaves about one in ten of them
        // open.
        bool open = offset >= 0 || random() % 10 == 0;
        // Overdue notes go to the first third of the customer codes alone, which leaves the other
        // customers without any.
        const int customer = 1 + static_cast<int>(open && offset < 0 ? random() % overdueCustomers
                                                                     : random() % size.customers);
        const rt::Currency amount = cents(1000 + random() % 100000);
        // Stays null unless the note is open and drawn as partly paid. A part payment is at most
        // 9.99 and the smallest note is 10.00, so it cannot cover the note.
        rt::Value paid;
        if (open && random() % 5 == 0)
            paid = cents(random() % 1000);
        // The sale code is drawn on its own, so the sale named may belong to another customer or
        // day.
        database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, CodigoVenda, NParcela, "
                         "QParcela, Baixado, ValorPago) VALUES (?, ?, ?, ?, ?, ?, 1, 2, ?, ?)",
                         {code(i, 6), code(customer, 6), amount, due.addDays(-30), due,
                          code(1 + random() % size.sales, 6), open ? "N" : "S", paid});
    }
    database.execute("INSERT INTO SerieCodigo (Serie, Ultimo) VALUES ('Nota', ?)", {size.notes});
}

} // namespace

std::string ShopSize::name() const
{
    return std::to_string(customers) + "c-" + std::to_string(products) + "p-" + std::to_string(notes) + "n-" +
           std::to_string(sales) + "s";
}

// A fixed day instead of the clock's keeps the dates of a stored shop valid in later runs. The
// folder name does not contain it, so after changing it the stored shops must be deleted.
rt::Date ShopToday()
{
    return rt::Date(2026, 3, 2);
}

void FillShop(const std::filesystem::path& folder, const ShopSize& size)
{
    {
        const db::Database database = core::CreateDatabase(folder, "Gerente", "ab12", [](const db::Database& d) {
            core::FillDemoShop(d, "Gerente");
        });
        std::mt19937 random(20260302);
        // One transaction for the whole fill spares SQLite a commit to the disk for each row.
        db::Transaction transaction(database);
        // Emptied first because the generated codes start again at 1 and could meet those of the
        // demo rows.
        database.execute("DELETE FROM Clientes");
        database.execute("DELETE FROM Produto");
        database.execute("DELETE FROM TabelaPreco");
        database.execute("DELETE FROM EstoqueAtual");
        addCustomers(database, random, size);
        addProducts(database, random, size);
        addSales(database, random, size);
        addNotes(database, random, size);
        // The upkeep last ran yesterday: 3 % a month after 5 days of grace.
        database.execute("UPDATE Parametros SET Juros = '3', DiasJuros = 5, DataAtualizacao = ?",
                         {ShopToday().addDays(-1)});
        // No ANALYZE: a shop's file never gets one, and the plans must be
        // good without it.
        transaction.commit();
    }
    // The block above has ended, so the local database handle is gone before everything is closed.
    db::Database::closeAll();
}

std::filesystem::path GeneratedShop(const ShopSize& size)
{
    // A variable set to nothing counts as unset.
    const char* root = std::getenv("DOLVEX_BENCH_SHOPS");
    const std::filesystem::path base =
        root != nullptr && *root != '\0' ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
    const std::filesystem::path folder = base / ("dolvex-shop-" + size.name());
    const std::filesystem::path done = folder / "complete";
    // Only the marker's presence is tested, not its text or the rows. After a change to the fill
    // functions, an old folder is still returned until someone deletes it.
    if (std::filesystem::exists(done))
        return folder;
    std::filesystem::remove_all(folder);
    FillShop(folder, size);
    // Reached only when FillShop did not throw, so a failed fill leaves no marker and the next
    // call starts over.
    std::ofstream(done) << size.name() << "\n";
    return folder;
}

} // namespace bench
