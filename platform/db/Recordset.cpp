/*
 * Forwards the public record set calls to the shared implementation object, after checking that it
 * is still open. The forwarders go through live(), which turns an empty or closed set into an
 * error; isOpen() and close() test for themselves and can be called in either state. The base
 * class's refusals for sets without an index are here too.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Error.h"
#include "platform/db/RecordsetImpl.h"

namespace db {

// A kind of set that has an index overrides this and seek(); for the others the call ends in this
// error.
void RecordsetImpl::setIndex(const std::string&)
{
    throw Error(err::NotSupported, "Only a table record set has an index.");
}

void RecordsetImpl::seek(const std::string&, const std::vector<rt::Value>&)
{
    throw Error(err::NotSupported, "Only a table record set can seek.");
}

namespace {

// A default-constructed Recordset has no impl_, a closed one has an impl_ without conn; both stop
// here, before an implementation can use the connection.
RecordsetImpl& live(const std::shared_ptr<RecordsetImpl>& impl)
{
    if (!impl || !impl->conn)
        throw Error(err::ObjectClosed, "The record set is closed.");
    return *impl;
}

} // namespace

bool Recordset::isOpen() const
{
    return impl_ && impl_->conn;
}

// Dropping conn rather than impl_ closes the set for its copies too, since they look at the same
// object. A second call changes nothing.
void Recordset::close()
{
    if (impl_) {
        impl_->buffer.cancel();
        impl_->conn.reset();
    }
}

void Recordset::setIndex(const std::string& indexName) { live(impl_).setIndex(indexName); }
std::string Recordset::index() const { return live(impl_).index(); }
void Recordset::seek(const std::string& comparison, const std::vector<rt::Value>& key) { live(impl_).seek(comparison, key); }
bool Recordset::noMatch() const { return live(impl_).noMatch; }
void Recordset::findFirst(const std::string& criteria, const std::vector<rt::Value>& params) { live(impl_).findFirst(criteria, params); }
void Recordset::findNext(const std::string& criteria, const std::vector<rt::Value>& params) { live(impl_).findNext(criteria, params); }
void Recordset::moveFirst() { live(impl_).moveFirst(); }
void Recordset::moveNext() { live(impl_).moveNext(); }
void Recordset::movePrevious() { live(impl_).movePrevious(); }
void Recordset::moveLast() { live(impl_).moveLast(); }
bool Recordset::bof() const { return live(impl_).bof; }
bool Recordset::eof() const { return live(impl_).eof; }
long long Recordset::recordCount() const { return live(impl_).recordCount(); }
void Recordset::requery() { live(impl_).requery(); }
// Const although the implementation may query the file again and update its held row: constness
// stops at the pointer.
rt::Value Recordset::field(const std::string& name) const { return live(impl_).field(name); }
std::vector<std::string> Recordset::fieldNames() const { return live(impl_).fieldNames(); }
void Recordset::addNew() { live(impl_).addNew(); }
void Recordset::edit() { live(impl_).edit(); }
void Recordset::set(const std::string& name, const rt::Value& value) { live(impl_).set(name, value); }
void Recordset::update() { live(impl_).update(); }
void Recordset::cancelUpdate() { live(impl_).cancelUpdate(); }
void Recordset::remove() { live(impl_).remove(); }

} // namespace db
