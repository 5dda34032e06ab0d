#include "platform/report/SqlPlan.h"

#include <algorithm>
#include "platform/db/SqlText.h"
#include "platform/report/Evaluator.h"
#include "platform/report/Names.h"

namespace report {

namespace {

// "?1, ?2, ... ?Batch": the rowids of one batch.
std::string batchList()
{
    std::string list;
    for (std::size_t i = 1; i <= SqlPlan::Later::Batch; ++i)
        list += (i > 1 ? ", ?" : "?") + std::to_string(i);
    return list;
}

// What SQL can compare of a column exactly as the formula language compares
// the value the engine reads from it.
enum class Kind { Text, Whole, Money, Date, YesNo, Other };

Kind kindOf(std::optional<db::FieldType> type)
{
    if (!type)
        return Kind::Other;
    switch (*type) {
    case db::FieldType::Text:
    case db::FieldType::Memo: return Kind::Text;
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long: return Kind::Whole;
    case db::FieldType::Currency: return Kind::Money;
    case db::FieldType::DateTime: return Kind::Date;
    case db::FieldType::Boolean: return Kind::YesNo;
    default: return Kind::Other;
    }
}

bool numeric(Kind k)
{
    return k == Kind::Whole || k == Kind::Money;
}

std::string quoted(const std::string& name)
{
    return db::SqlText::quote(name);
}

struct NotConstant {};

// Evaluates the parts of a formula that read no field: literals, parameters,
// formulas made only of those, CurrentDate.
class ConstantContext : public FormulaContext {
public:
    explicit ConstantContext(const PlanRequest& r) : r_(r) {}
    FormulaValue field(const Expr&) const override { throw NotConstant{}; }
    FormulaValue formula(const Expr& e) const override
    {
        const Expr* root = r_.formula ? r_.formula(e.name) : nullptr;
        if (!root || depth_ > 32)
            throw NotConstant{};
        ++depth_;
        try {
            FormulaValue v = Evaluator::evaluate(*root, *this);
            --depth_;
            return v;
        } catch (...) {
            --depth_;
            throw;
        }
    }
    FormulaValue parameter(const Expr& e) const override
    {
        const auto v = r_.parameter ? r_.parameter(e.name) : std::nullopt;
        if (!v)
            throw NotConstant{};
        return *v;
    }
    rt::Date today() const override { return r_.today; }

private:
    const PlanRequest& r_;
    mutable int depth_ = 0;
};

bool isComparison(const Expr& e)
{
    if (e.kind != Expr::Kind::Binary || !e.word.empty())
        return false;
    switch (e.op) {
    case TokenKind::Equal:
    case TokenKind::NotEqual:
    case TokenKind::Less:
    case TokenKind::Greater:
    case TokenKind::LessEqual:
    case TokenKind::GreaterEqual: return true;
    default: return false;
    }
}

// "a op b" read as "b op' a".
TokenKind mirrored(TokenKind op)
{
    switch (op) {
    case TokenKind::Less: return TokenKind::Greater;
    case TokenKind::Greater: return TokenKind::Less;
    case TokenKind::LessEqual: return TokenKind::GreaterEqual;
    case TokenKind::GreaterEqual: return TokenKind::LessEqual;
    default: return op;
    }
}

// The comparison that is true exactly where `op` is false, both sides known.
TokenKind negated(TokenKind op)
{
    switch (op) {
    case TokenKind::Equal: return TokenKind::NotEqual;
    case TokenKind::NotEqual: return TokenKind::Equal;
    case TokenKind::Less: return TokenKind::GreaterEqual;
    case TokenKind::GreaterEqual: return TokenKind::Less;
    case TokenKind::Greater: return TokenKind::LessEqual;
    default: return TokenKind::Greater;   // LessEqual
    }
}

const char* sqlOp(TokenKind op)
{
    switch (op) {
    case TokenKind::Equal: return "=";
    case TokenKind::NotEqual: return "<>";
    case TokenKind::Less: return "<";
    case TokenKind::Greater: return ">";
    case TokenKind::LessEqual: return "<=";
    default: return ">=";
    }
}

class Planner {
public:
    explicit Planner(const PlanRequest& r) : r_(r), def_(*r.definition) {}

    std::optional<SqlPlan> build()
    {
        const std::size_t T = def_.tables.size();
        if (T == 0 || r_.tables.size() != T)
            return std::nullopt;
        oneRow_.assign(T, true);
        oneRow_[0] = false;

        // The joins as SQL, each with the tables its condition reads.
        struct Link {
            std::size_t table;
            JoinType type;
            std::string cond;
            std::vector<std::size_t> earlier;
            std::vector<std::string> keys;   // the joined table's columns it matches on, folded
        };
        std::vector<Link> links;
        std::vector<char> joined(T, 0);
        joined[0] = 1;
        for (const Join& j : def_.joins) {
            const int target = def_.findTable(j.table);
            if (target <= 0 || joined[static_cast<std::size_t>(target)])
                return std::nullopt;
            const auto t = static_cast<std::size_t>(target);
            joined[t] = 1;
            Link link{t, j.type, {}, {}, {}};
            if (j.type != JoinType::OneRow) {
                oneRow_[t] = false;
                for (const auto& [first, second] : j.on) {
                    auto a = resolve(first), b = resolve(second);
                    if (!a || !b)
                        return std::nullopt;
                    if (a->table == target)
                        std::swap(a, b);
                    if (b->table != target || a->table == target || !joined[static_cast<std::size_t>(a->table)])
                        return std::nullopt;
                    // The engine matches keys by kind: text with text exactly
                    // (the column's own folding comparison lets its index serve,
                    // the BINARY one keeps exact matches only), numbers with
                    // numbers, dates with dates.
                    std::string on;
                    if (a->kind == Kind::Text && b->kind == Kind::Text)
                        on = "(" + b->sql + " = " + a->sql + " AND " + b->sql + " = " + a->sql + " COLLATE BINARY)";
                    else if ((numeric(a->kind) && numeric(b->kind)) || (a->kind == Kind::Date && b->kind == Kind::Date))
                        on = b->sql + " = " + a->sql;
                    else
                        return std::nullopt;
                    link.cond += (link.cond.empty() ? "" : " AND ") + on;
                    const auto e = static_cast<std::size_t>(a->table);
                    if (std::find(link.earlier.begin(), link.earlier.end(), e) == link.earlier.end())
                        link.earlier.push_back(e);
                    link.keys.push_back(Names::fold(b->name));
                }
            }
            links.push_back(std::move(link));
        }
        for (std::size_t t = 1; t < T; ++t)
            if (!joined[t])
                links.push_back(Link{t, JoinType::OneRow, {}, {}, {}});

        SqlPlan plan;
        plan.columns.resize(T);
        plan.later.resize(T);
        // Each table's fields: those read with the records, and the rest.
        std::vector<std::vector<const ColumnInfo*>> keys(T), rest(T);
        for (std::size_t t = 0; t < T; ++t) {
            std::vector<std::string> seen;
            for (const std::string& name : t < r_.used.size() ? r_.used[t] : std::vector<std::string>{}) {
                const ColumnInfo* c = column(t, name);
                if (!c || std::find(seen.begin(), seen.end(), Names::fold(c->name)) != seen.end())
                    continue;
                seen.push_back(Names::fold(c->name));
                const bool key = r_.keys.empty() ||
                                 (t < r_.keys.size() && std::any_of(r_.keys[t].begin(), r_.keys[t].end(),
                                                                    [&](const std::string& k) { return Names::equal(k, c->name); }));
                (key ? keys : rest)[t].push_back(c);
            }
        }

        // A left or one-row join that finds at most one row, and whose table
        // nothing selects, sorts or totals by, leaves the statement: its row
        // is found when a page first prints it. Its condition must then read
        // only tables the statement joins or that are found before it.
        std::vector<char> needed(T, 0);
        for (std::size_t k = links.size(); k-- > 0;) {
            const Link& link = links[k];
            const std::size_t t = link.table;
            const bool later = !r_.keys.empty() && keys[t].empty() && !needed[t] &&
                               (link.type == JoinType::OneRow || (link.type == JoinType::Left && unique(t, link.keys)));
            plan.later[t].found = later;
            if (!later)
                for (std::size_t e : link.earlier)
                    needed[e] = 1;
        }

        std::string from = quoted(r_.tables[0].stored) + " AS t0";
        std::vector<std::size_t> rowOrder{0};
        for (const Link& link : links) {
            const std::size_t t = link.table;
            SqlPlan::Later& later = plan.later[t];
            if (later.found) {
                std::string cols = alias(t) + ".rowid";
                later.find.types.push_back(std::nullopt);
                for (const ColumnInfo* c : rest[t]) {
                    cols += ", " + alias(t) + "." + quoted(c->name);
                    later.find.types.push_back(c->type);
                    later.columns.push_back(c->name);
                }
                if (!rest[t].empty())
                    readLater(t, rest[t], later);
                if (link.type == JoinType::OneRow) {
                    later.find.sql = "SELECT " + cols + " FROM " + quoted(r_.tables[t].stored) + " AS " + alias(t) +
                                     " ORDER BY " + alias(t) + ".rowid LIMIT 1";
                } else {
                    std::string tables, pinned;
                    for (std::size_t n = 0; n < link.earlier.size(); ++n) {
                        const std::size_t e = link.earlier[n];
                        tables += (n ? " CROSS JOIN " : "") + quoted(r_.tables[e].stored) + " AS " + alias(e);
                        pinned += (n ? " AND " : "") + alias(e) + ".rowid = ?" + std::to_string(n + 1);
                    }
                    later.find.sql = "SELECT " + cols + " FROM " + tables + " JOIN " + quoted(r_.tables[t].stored) +
                                     " AS " + alias(t) + " ON " + link.cond + " WHERE " + pinned + " ORDER BY " +
                                     alias(t) + ".rowid LIMIT 1";
                    later.from = link.earlier;
                    if (link.earlier.size() == 1) {
                        const std::size_t e = link.earlier[0];
                        later.findMany.sql = "SELECT " + alias(e) + ".rowid, " + cols + " FROM " +
                                             quoted(r_.tables[e].stored) + " AS " + alias(e) + " JOIN " +
                                             quoted(r_.tables[t].stored) + " AS " + alias(t) + " ON " + link.cond +
                                             " WHERE " + alias(e) + ".rowid IN (" + batchList() + ")";
                        later.findMany.types.push_back(std::nullopt);
                        later.findMany.types.insert(later.findMany.types.end(), later.find.types.begin(),
                                                    later.find.types.end());
                    }
                }
                continue;
            }
            if (link.type == JoinType::OneRow) {
                from += oneRowJoin(t);
                continue;
            }
            from += std::string(link.type == JoinType::Left ? " LEFT JOIN " : " JOIN ") + quoted(r_.tables[t].stored) +
                    " AS " + alias(t) + " ON " + (link.cond.empty() ? "1" : link.cond);
            rowOrder.push_back(t);
        }

        std::string select;
        for (std::size_t t = 0; t < T; ++t) {
            SqlPlan::Later& later = plan.later[t];
            if (later.found)
                continue;
            select += (select.empty() ? "" : ", ") + rowid(t);
            plan.query.types.push_back(std::nullopt);
            for (const ColumnInfo* c : keys[t]) {
                select += ", " + alias(t) + "." + quoted(c->name);
                plan.columns[t].push_back(c->name);
                plan.query.types.push_back(c->type);
            }
            if (rest[t].empty())
                continue;
            for (const ColumnInfo* c : rest[t])
                later.columns.push_back(c->name);
            readLater(t, rest[t], later);
        }

        // The selection's conjuncts, own then caller's, as the engine judges them.
        std::string where;
        for (std::size_t s = 0; s < r_.selection.size(); ++s) {
            std::vector<const Expr*> conjuncts;
            if (r_.selection[s])
                flatten(*r_.selection[s], conjuncts);
            for (const Expr* c : conjuncts) {
                const std::size_t mark = params_.size();
                if (auto sql = truth(*c, true, 0)) {
                    if (*sql != "1")
                        where += (where.empty() ? "" : " AND ") + *sql;
                } else {
                    params_.resize(mark);
                    plan.residual.emplace_back(s, c);
                }
            }
        }

        // A subreport's link fields, each equal to the value the main
        // report's record gives, bound for each record it prints under.
        // Texts and whole numbers only: what SQL compares as the engine
        // matches links (Null with Null; text exactly; numbers by value).
        std::vector<std::string> linked;
        const std::size_t unlinked = params_.size();
        for (const std::string& name : r_.links) {
            const auto f = resolve(name);
            if (!f || plan.later[static_cast<std::size_t>(f->table)].found ||
                (f->kind != Kind::Text && f->kind != Kind::Whole)) {
                linked.clear();
                plan.linkParams.clear();
                plan.linkKinds.clear();
                params_.resize(unlinked);
                break;
            }
            params_.emplace_back();
            const std::string p = "?" + std::to_string(params_.size());
            plan.linkParams.push_back(params_.size() - 1);
            plan.linkKinds.push_back(f->kind == Kind::Text ? SqlPlan::LinkKind::Text : SqlPlan::LinkKind::Whole);
            linked.push_back(f->kind == Kind::Text ? "(" + f->sql + " IS " + p + " AND " + f->sql + " IS " + p + " COLLATE BINARY)"
                                                   : f->sql + " IS " + p);
        }
        for (const std::string& l : linked)
            where += (where.empty() ? "" : " AND ") + l;

        std::string orderBy;
        plan.ordered = true;
        for (const auto& [key, descending] : r_.order) {
            const auto f = key ? fieldOf(*key, 0) : std::nullopt;
            // Texts sort by the engine's own collation, which SQL does not have.
            if (!f || !(numeric(f->kind) || f->kind == Kind::Date)) {
                plan.ordered = false;
                orderBy.clear();
                break;
            }
            // A date orders by its day: the time of day is not part of it.
            orderBy += (f->kind == Kind::Date ? "substr(" + f->sql + ", 1, 10)" : f->sql) +
                       (descending ? " DESC" : "") + ", ";
        }
        for (std::size_t i = 0; i < rowOrder.size(); ++i)
            orderBy += (i ? ", " : "") + rowid(rowOrder[i]);

        plan.query.sql = "SELECT " + select + " FROM " + from + (where.empty() ? "" : " WHERE " + where) +
                         " ORDER BY " + orderBy;
        plan.query.params = std::move(params_);
        return plan;
    }

private:
    struct Col {
        int table;
        std::string sql;
        Kind kind;
        std::string name;   // the column's own name
    };

    static std::string alias(std::size_t t) { return "t" + std::to_string(t); }

    // The statements that read a table's later fields by rowid: one row's,
    // and a batch's.
    void readLater(std::size_t t, const std::vector<const ColumnInfo*>& rest, SqlPlan::Later& later) const
    {
        std::string cols;
        later.byRowids.types.push_back(std::nullopt);
        for (const ColumnInfo* c : rest) {
            cols += (cols.empty() ? "" : ", ") + quoted(c->name);
            later.byRowid.types.push_back(c->type);
            later.byRowids.types.push_back(c->type);
        }
        const std::string table = quoted(r_.tables[t].stored);
        later.byRowid.sql = "SELECT " + cols + " FROM " + table + " WHERE rowid = ?1";
        later.byRowids.sql = "SELECT rowid, " + cols + " FROM " + table + " WHERE rowid IN (" + batchList() + ")";
    }

    std::string rowid(std::size_t t) const { return alias(t) + (oneRow_[t] ? ".\"__rowid\"" : ".rowid"); }

    // A table that gives every record its first row: in stored order, as the
    // engine reads it whole.
    std::string oneRowJoin(std::size_t t) const
    {
        return " LEFT JOIN (SELECT rowid AS \"__rowid\", * FROM " + quoted(r_.tables[t].stored) +
               " ORDER BY rowid LIMIT 1) AS " + alias(t) + " ON 1";
    }

    const ColumnInfo* column(std::size_t t, const std::string& name) const
    {
        for (const ColumnInfo& c : r_.tables[t].columns)
            if (Names::equal(c.name, name))
                return &c;
        return nullptr;
    }

    // Whether the columns `keys` (folded) find at most one row of table t.
    bool unique(std::size_t t, const std::vector<std::string>& keys) const
    {
        return std::any_of(r_.tables[t].unique.begin(), r_.tables[t].unique.end(), [&](const std::vector<std::string>& index) {
            return !index.empty() && std::all_of(index.begin(), index.end(), [&](const std::string& c) {
                return std::find(keys.begin(), keys.end(), Names::fold(c)) != keys.end();
            });
        });
    }

    std::optional<Col> resolve(const std::string& fieldName) const
    {
        const auto dot = fieldName.find('.');
        if (dot == std::string::npos)
            return std::nullopt;
        const int t = def_.findTable(fieldName.substr(0, dot));
        if (t < 0)
            return std::nullopt;
        const ColumnInfo* c = column(static_cast<std::size_t>(t), fieldName.substr(dot + 1));
        if (!c)
            return std::nullopt;
        return Col{t, alias(static_cast<std::size_t>(t)) + "." + quoted(c->name), kindOf(c->type), c->name};
    }

    // A field, directly or through formulas that are only that field.
    std::optional<Col> fieldOf(const Expr& e, int depth) const
    {
        if (e.kind == Expr::Kind::Field)
            return resolve(e.name);
        if (e.kind == Expr::Kind::FormulaRef && depth < 32 && r_.formula)
            if (const Expr* root = r_.formula(e.name))
                return fieldOf(*root, depth + 1);
        return std::nullopt;
    }

    std::optional<FormulaValue> constant(const Expr& e) const
    {
        try {
            ConstantContext ctx(r_);
            return Evaluator::evaluate(e, ctx);
        } catch (const NotConstant&) {
            return std::nullopt;
        } catch (const FormulaTypeError&) {
            // Left to the engine, which reports it as it always has.
            return std::nullopt;
        }
    }

    static void flatten(const Expr& e, std::vector<const Expr*>& out)
    {
        if (e.kind == Expr::Kind::Binary && e.word == "and") {
            flatten(*e.args[0], out);
            flatten(*e.args[1], out);
        } else {
            out.push_back(&e);
        }
    }

    std::string bind(rt::Value v)
    {
        params_.push_back(std::move(v));
        return "?" + std::to_string(params_.size());
    }

    // SQL that holds exactly where `e` is `want` (true or false): a Null,
    // which the language takes as not passing and "not" keeps Null, is never
    // either. SQL's own Null stands for "neither" and must not meet NOT,
    // hence the COALESCE.
    std::optional<std::string> truth(const Expr& e, bool want, int depth)
    {
        if (depth > 64)
            return std::nullopt;
        if (const auto v = constant(e)) {
            if (v->isNull())
                return "0";
            if (!v->isBool())
                return std::nullopt;
            return v->boolean() == want ? "1" : "0";
        }
        // A yes/no field is stored as 1 or 0.
        if (const auto f = fieldOf(e, 0); f && f->kind == Kind::YesNo)
            return f->sql + (want ? " <> 0" : " = 0");
        switch (e.kind) {
        case Expr::Kind::FormulaRef: {
            const Expr* root = r_.formula ? r_.formula(e.name) : nullptr;
            if (!root)
                return std::nullopt;
            return truth(*root, want, depth + 1);
        }
        case Expr::Kind::Unary:
            if (e.word != "not")
                return std::nullopt;
            return truth(*e.args[0], !want, depth + 1);
        case Expr::Kind::Binary: {
            if (e.word == "and" || e.word == "or") {
                const auto a = truth(*e.args[0], true, depth + 1);
                if (!a)
                    return std::nullopt;
                const auto b = truth(*e.args[1], true, depth + 1);
                if (!b)
                    return std::nullopt;
                const std::string both = "(" + *a + (e.word == "and" ? " AND " : " OR ") + *b + ")";
                return want ? both : "NOT COALESCE(" + both + ", 0)";
            }
            if (isComparison(e))
                return compare(e, want ? e.op : negated(e.op));
            return std::nullopt;
        }
        case Expr::Kind::Call: {
            if (e.function != Function::IsNull || e.args.size() != 1)
                return std::nullopt;
            const auto f = fieldOf(*e.args[0], 0);
            if (!f)
                return std::nullopt;
            return f->sql + (want ? " IS NULL" : " IS NOT NULL");
        }
        default: return std::nullopt;
        }
    }

    // A field against a value: Null on either side is never true, as in the
    // language; values of another kind than the field's are the engine's
    // type error to report.
    std::optional<std::string> compare(const Expr& e, TokenKind op)
    {
        auto f = fieldOf(*e.args[0], 0);
        const Expr* other = e.args[1].get();
        if (!f) {
            f = fieldOf(*e.args[1], 0);
            other = e.args[0].get();
            op = mirrored(op);
        }
        if (!f)
            return std::nullopt;
        const auto v = constant(*other);
        if (!v)
            return std::nullopt;
        if (v->isNull())
            return "0";
        const std::string& col = f->sql;
        switch (f->kind) {
        case Kind::Text: {
            if (!v->isText())
                return std::nullopt;
            // The column compares without letter case (its collation); the language
            // compares the exact text.
            const std::string p = bind(rt::Value(v->text()));
            if (op == TokenKind::Equal)
                return "(" + col + " = " + p + " AND " + col + " = " + p + " COLLATE BINARY)";
            return col + " " + sqlOp(op) + " " + p + " COLLATE BINARY";
        }
        case Kind::Whole:
        case Kind::Money: {
            if (!v->isNumber())
                return std::nullopt;
            const rt::Currency n = v->number();
            const std::string p = n.raw() % rt::Currency::Scale == 0
                                      ? bind(rt::Value(static_cast<long long>(n.raw() / rt::Currency::Scale)))
                                      : bind(rt::Value(n));
            return col + " " + sqlOp(op) + " " + p;
        }
        case Kind::Date: {
            if (!v->isDate() || v->date().year() >= 9999)
                return std::nullopt;
            // Dates are stored as ISO text, some with a time of day; the
            // language compares the day only, so a day is the range from its
            // first moment to the next day's.
            const rt::Date d = v->date();
            auto day = [&] { return bind(rt::Value(d.toIso())); };
            auto next = [&] { return bind(rt::Value(d.addDays(1).toIso())); };
            switch (op) {
            case TokenKind::Equal: {
                const std::string from = day();
                return "(" + col + " >= " + from + " AND " + col + " < " + next() + ")";
            }
            case TokenKind::NotEqual: {
                const std::string from = day();
                return "(" + col + " < " + from + " OR " + col + " >= " + next() + ")";
            }
            case TokenKind::Less: return col + " < " + day();
            case TokenKind::LessEqual: return col + " < " + next();
            case TokenKind::Greater: return col + " >= " + next();
            default: return col + " >= " + day();
            }
        }
        case Kind::YesNo:
        case Kind::Other: break;
        }
        return std::nullopt;
    }

    const PlanRequest& r_;
    const Definition& def_;
    std::vector<bool> oneRow_;
    std::vector<rt::Value> params_;
};

} // namespace

std::optional<SqlPlan> SqlPlan::build(const PlanRequest& request)
{
    if (!request.definition)
        return std::nullopt;
    return Planner(request).build();
}

} // namespace report
