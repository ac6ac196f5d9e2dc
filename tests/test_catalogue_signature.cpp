// The maker's signature on the catalogue: minisign's files taken apart, signatures made by the
// real minisign checked (recorded by data/minisign/record.sh), and what the store client offers
// and asks for under a release key.

#include "core/release_files.h"
#include "core/user_facing_error.h"
#include "fake_store/fake_store.h"
#include "store/catalogue_signature.h"
#include "store/minisign.h"
#include "store/release_manager.h"
#include "support/stdout_capture.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file of data/minisign.
QByteArray recorded(const QString &name)
{
    // Also called while the constants below are set up, before any test runs, so a missing file
    // cannot be reported here; initTestCase() does that.
    return test_data(QStringLiteral("minisign/") + name);
}

// The catalogue every recorded signature but two is of.
const QByteArray CATALOGUE = recorded(QStringLiteral("versions.json"));

// A base64 line of the given algorithm, key id and payload, as minisign writes them.
QByteArray line_of(const QByteArray &algorithm, char key_id, qsizetype payload_size)
{
    // The bytes are the algorithm's two letters, the key id as one repeated character, and a
    // payload of "s". Such a line has the right form and lengths, which is all a parser looks at,
    // but it verifies nothing; for that the tests use the recorded files.
    return (algorithm + QByteArray(minisign::KEY_ID_SIZE, key_id) + QByteArray(payload_size, 's'))
        .toBase64();
}

// Puts the four lines of a signature file together without checking them, so a row can spoil one
// and keep the other three good.
QByteArray signature_file(const QByteArray &signature_line, const QByteArray &trusted,
                          const QByteArray &global_line)
{
    return "untrusted comment: signature from minisign secret key\n" + signature_line + '\n' +
           trusted + '\n' + global_line + '\n';
}

// The catalogue's binding in these tests: its name, and a day before the recorded signatures
// but one (made-in-2017), whatever day the tests were built on.
const CatalogueBinding BINDING{
    QStringLiteral("versions.json"),
    QDateTime(QDate(2026, 12, 1), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch()};

// "ED" marks the prehashed form and "Ed" the legacy one. The parsing test recognises the form it
// expects by looking for exactly this line in the file.
const QByteArray GOOD_SIGNATURE_LINE = line_of("ED", 'k', minisign::SIGNATURE_SIZE);
// The global signature stands alone on its line, with no algorithm or key id before it. Its filler
// "g" differs from the "s" of the first signature, so a parser that mixed up the two would be
// noticed.
const QByteArray GOOD_GLOBAL_LINE = QByteArray(minisign::SIGNATURE_SIZE, 'g').toBase64();

// What happens to a signature file on its way from minisign to the store.
enum class Change { None, TrustedComment, FileName, CutShort, Garbage };

// Works on its own copy, so the recorded file stays as it is. A replacement that found nothing
// would return a file that is still good, and the row that expects a refusal would fail.
QByteArray changed(QByteArray file, Change change)
{
    switch (change) {
    case Change::None:
        return file;
    case Change::TrustedComment:
        // One digit is exchanged, so the file keeps its form and its length, and only the global
        // signature over the comment can give the change away.
        return file.replace("release 1.4.2", "release 1.4.9");
    case Change::FileName:
        // Makes the signature of another file claim the catalogue's name. The name check alone
        // would let this pass; the global signature has to catch it.
        return file.replace("file:beta-notes.json", "file:versions.json");
    // The 64 bytes of a signature make 88 characters of base64, so taking 20 off the end stays
    // within the last line and leaves the three before it whole.
    case Change::CutShort:
        // In the middle of the global signature, the last line.
        return file.chopped(20);
    case Change::Garbage:
        // A hash of the file gives 192 bytes of noise that are the same on every run, so a failure
        // can be repeated.
        return QCryptographicHash::hash(file, QCryptographicHash::Sha512).repeated(3);
    }
    // The cases above cover each value of Change; this gives the function a result on the path
    // after the switch as well.
    return file;
}

} // namespace

// Lets Change be a column of the test data. The macro has to stand at global scope, outside the
// namespace that declares the type.
Q_DECLARE_METATYPE(Change)

class TestCatalogueSignature : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signature_files_are_taken_apart_data();
    void signature_files_are_taken_apart();
    void release_key_settings_data();
    void release_key_settings();

    void signing_notes_data();
    void signing_notes();
    void real_signatures_data();
    void real_signatures();
    void binding_follows_the_catalogue_name_and_the_day_data();
    void binding_follows_the_catalogue_name_and_the_day();

    void key_ids_read_as_minisign_prints_them_data();
    void key_ids_read_as_minisign_prints_them();
    void signed_catalogue_is_offered_as_verified();
    void refused_catalogue_offers_nothing_and_says_why_data();
    void refused_catalogue_offers_nothing_and_says_why();
    void without_a_key_nothing_is_checked();
    void release_without_every_digest_is_refused_before_its_download_data();
    void release_without_every_digest_is_refused_before_its_download();

private:
    Config config(const QString &release_keys) const;

    // The bare base64 keys from the two recorded .pub files, without their comment lines: the form
    // in which the release key setting takes them.
    QByteArray first_key;
    QByteArray second_key;
    std::unique_ptr<FakeStore> store;
};

void TestCatalogueSignature::initTestCase()
{
    // The catalogue was read before main() began; if its file was not found, this stops the tests
    // here and not with misleading refusals later.
    QVERIFY(!CATALOGUE.isEmpty());
    // A .pub file's second line is the key.
    first_key = recorded(QStringLiteral("first.pub")).split('\n').value(1);
    // value(1) gives an empty array when the file has no second line, where an index would go out
    // of bounds; the check below then reports it.
    second_key = recorded(QStringLiteral("second.pub")).split('\n').value(1);
    QVERIFY(!first_key.isEmpty() && !second_key.isEmpty());
}

void TestCatalogueSignature::init()
{
    // A new store for each row of each test, so the requests that are counted and the objects that
    // are served belong to that row alone.
    store = std::make_unique<FakeStore>();
    QVERIFY(store->start());
}

void TestCatalogueSignature::cleanup()
{
    store.reset();
}

// The settings of a client of the running store, so init() must have started it. An empty
// release_keys means that no signature is asked for.
Config TestCatalogueSignature::config(const QString &release_keys) const
{
    Config config;
    config.SUPABASE_URL = store->address();
    config.SUPABASE_KEY = QStringLiteral("key");
    config.FIRMWARE_TOKEN = QStringLiteral("token");
    config.RELEASE_PUBLIC_KEY = release_keys;
    return config;
}

void TestCatalogueSignature::signature_files_are_taken_apart_data()
{
    QTest::addColumn<QByteArray>("file");
    // Empty: the file is read; otherwise what the fault says.
    QTest::addColumn<QString>("fault");

    // The tab between the two notes is how minisign separates them. The parser hands the comment
    // on as one text; parse_signing_note() takes it apart.
    const QByteArray trusted = "trusted comment: timestamp:1765929600\tfile:versions.json";
    const QByteArray good = signature_file(GOOD_SIGNATURE_LINE, trusted, GOOD_GLOBAL_LINE);
    QTest::newRow("as minisign writes it") << good << QString();
    // The fields have to come out the same as with plain line breaks: a carriage return left at
    // the end of the trusted comment would fail the comparison below.
    QTest::newRow("with Windows line ends") << QByteArray(good).replace("\n", "\r\n") << QString();
    QTest::newRow("without the last line break") << good.chopped(1) << QString();
    QTest::newRow("legacy algorithm")
        << signature_file(line_of("Ed", 'k', minisign::SIGNATURE_SIZE), trusted, GOOD_GLOBAL_LINE)
        << QString();
    QTest::newRow("empty") << QByteArray() << "comment line";
    // Without its first line the file begins with the signature line, which must not be taken for
    // a comment.
    QTest::newRow("no comment line") << good.sliced(good.indexOf('\n') + 1) << "comment line";
    QTest::newRow("unknown algorithm")
        << signature_file(line_of("Xy", 'k', minisign::SIGNATURE_SIZE), trusted, GOOD_GLOBAL_LINE)
        << "algorithm";
    // With the next rows this holds the lengths on both sides: a byte missing here, and a byte too
    // many in the global signature further down.
    QTest::newRow("signature a byte short")
        << signature_file(line_of("ED", 'k', minisign::SIGNATURE_SIZE - 1), trusted,
                          GOOD_GLOBAL_LINE)
        << "signature line";
    // The fourth character becomes one that base64 does not have. Qt's decoder skips such
    // characters unless told otherwise, so the parser has to insist on strict decoding to refuse
    // the line.
    QTest::newRow("signature not base64")
        << signature_file(QByteArray(GOOD_SIGNATURE_LINE).replace(3, 1, "*"), trusted,
                          GOOD_GLOBAL_LINE)
        << "signature line";
    QTest::newRow("no trusted comment")
        << signature_file(GOOD_SIGNATURE_LINE, "timestamp:1765929600", GOOD_GLOBAL_LINE)
        << "trusted comment";
    // Ends right after the comment's text, so the last line is missing altogether and not just
    // damaged.
    QTest::newRow("cut after the trusted comment")
        << good.first(good.indexOf(trusted) + trusted.size()) << "global signature";
    QTest::newRow("global signature too long")
        << signature_file(GOOD_SIGNATURE_LINE, trusted,
                          QByteArray(minisign::SIGNATURE_SIZE + 1, 'g').toBase64())
        << "global signature";
    // The lines are well formed apart from 20,000 extra characters in the comment, so it is the
    // length alone that is refused.
    QTest::newRow("far too long") << signature_file(GOOD_SIGNATURE_LINE,
                                                    trusted + QByteArray(20000, 'x'),
                                                    GOOD_GLOBAL_LINE)
                                  << "longer";
}

void TestCatalogueSignature::signature_files_are_taken_apart()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, fault);

    const auto parsed = minisign::parse_signature(file);

    // The result holds either the signature or the text of the fault. Asking for the wrong one
    // with std::get would throw, so a row that expects a fault is settled first and returns.
    if (!fault.isEmpty()) {
        QVERIFY(std::holds_alternative<QString>(parsed));
        QVERIFY2(std::get<QString>(parsed).contains(fault), qPrintable(std::get<QString>(parsed)));
        return;
    }
    const QString *refusal = std::get_if<QString>(&parsed);
    QVERIFY2(!refusal, refusal ? qPrintable(*refusal) : "");
    const minisign::Signature &signature = std::get<minisign::Signature>(parsed);
    // Of the rows that parse, only the legacy one lacks the "ED" line, so the file itself tells
    // which form to expect.
    QCOMPARE(signature.algorithm, file.contains(GOOD_SIGNATURE_LINE)
                                      ? minisign::Algorithm::Prehashed
                                      : minisign::Algorithm::Legacy);
    QCOMPARE(signature.key_id, QByteArray(minisign::KEY_ID_SIZE, 'k'));
    QCOMPARE(signature.signature, QByteArray(minisign::SIGNATURE_SIZE, 's'));
    // Without the "trusted comment: " that begins the line: the global signature covers the text
    // after it, so the parser must hand on exactly that.
    QCOMPARE(signature.trusted_comment, "timestamp:1765929600\tfile:versions.json");
    QCOMPARE(signature.global_signature, QByteArray(minisign::SIGNATURE_SIZE, 'g'));
}

void TestCatalogueSignature::release_key_settings_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("keys");
    // Empty: the setting is usable.
    QTest::addColumn<QString>("fault");

    // The letters "a" and "b" in the key ids tell the two keys apart; the key bytes are the same
    // filler for both.
    const QString key = QString::fromLatin1(line_of("Ed", 'a', minisign::PUBLIC_KEY_SIZE));
    const QString other = QString::fromLatin1(line_of("Ed", 'b', minisign::PUBLIC_KEY_SIZE));
    QTest::newRow("unset") << QString() << 0 << QString();
    // Entries with nothing in them are passed over, so a stray comma counts as no key at all and
    // not as a fault.
    QTest::newRow("blank entries only") << " , " << 0 << QString();
    QTest::newRow("one key") << key << 1 << QString();
    QTest::newRow("two keys, blanks around them")
        << " " + key + " , " + other + " " << 2 << QString();
    // The setting takes the key's line alone. Pasted whole, the file is a single entry that starts
    // with the comment, and it is refused as entry 1.
    QTest::newRow("the whole .pub file")
        << "untrusted comment: minisign public key\n" + key << 0 << "entry 1";
    // The first entry is good, yet the whole setting is refused. Dropping only the bad key could
    // leave the maker unaware that it is not in use. Entries are counted from 1.
    QTest::newRow("second entry a secret key's length")
        << key + "," + QString::fromLatin1(line_of("Ed", 'b', 104)) << 0 << "entry 2";
    // The length is right and only the letters differ: "ED" belongs to signatures, while a public
    // key always carries "Ed".
    QTest::newRow("signature algorithm instead of a key")
        << QString::fromLatin1(line_of("ED", 'a', minisign::PUBLIC_KEY_SIZE)) << 0 << "entry 1";
}

void TestCatalogueSignature::release_key_settings()
{
    QFETCH(QString, setting);
    QFETCH(int, keys);
    QFETCH(QString, fault);

    const auto parsed = minisign::parse_public_keys(setting);

    if (!fault.isEmpty()) {
        QVERIFY(std::holds_alternative<QString>(parsed));
        QVERIFY2(std::get<QString>(parsed).contains(fault), qPrintable(std::get<QString>(parsed)));
        return;
    }
    QVERIFY(std::holds_alternative<QList<minisign::PublicKey>>(parsed));
    const QList<minisign::PublicKey> &read = std::get<QList<minisign::PublicKey>>(parsed);
    QCOMPARE(read.size(), keys);
    // Blank settings give an empty list, on which first() must not be called. With two keys this
    // also shows that they keep the order of the setting.
    if (keys > 0) {
        QCOMPARE(read.first().key_id, QByteArray(minisign::KEY_ID_SIZE, 'a'));
        QCOMPARE(read.first().key, QByteArray(minisign::PUBLIC_KEY_SIZE, 's'));
    }
}

void TestCatalogueSignature::signing_notes_data()
{
    // The comment is given as parse_signature() returns it, already without its "trusted comment:
    // ".
    QTest::addColumn<QByteArray>("comment");
    // -1: not a note of minisign's.
    QTest::addColumn<qint64>("timestamp");
    QTest::addColumn<QString>("file_name");

    QTest::newRow("default form") << QByteArray("timestamp:1797570952\tfile:versions.json\thashed")
                                  << qint64(1797570952) << "versions.json";
    QTest::newRow("legacy form") << QByteArray("timestamp:1797570952\tfile:versions.json")
                                 << qint64(1797570952) << "versions.json";
    // A comment whose tabs became blanks on the way is still read, here to the time 17 and the
    // name "versions.json".
    QTest::newRow("spaces for tabs")
        << QByteArray("timestamp:17 file:versions.json hashed") << qint64(17) << "versions.json";
    // Since a name may contain blanks, it cannot simply end at the first one; only the closing
    // "hashed" is taken off.
    QTest::newRow("a name with spaces") << QByteArray("timestamp:5\tfile:my versions.json\thashed")
                                        << qint64(5) << "my versions.json";
    // "hashed" counts as minisign's mark only after a separator. Here it is the end of the name
    // and has to stay.
    QTest::newRow("a name that ends in hashed")
        << QByteArray("timestamp:5\tfile:unhashed") << qint64(5) << "unhashed";
    // Each of these misses the form in one way: no note at all, a time that is absent, not a
    // number or too long, no name, the parts in the wrong order or under another label, or a blank
    // in front. The comment serves as the row's name.
    for (const char *other : {"release 1.4.2", "", "timestamp:\tfile:versions.json",
                              "timestamp:12a\tfile:versions.json",
                              "timestamp:1\tfile:", "file:versions.json\ttimestamp:1",
                              "timestamp:1\tname:versions.json", " timestamp:1\tfile:versions.json",
                              "timestamp:1234567890123\tfile:versions.json"})
        QTest::newRow(other) << QByteArray(other) << qint64(-1) << QString();
}

void TestCatalogueSignature::signing_notes()
{
    QFETCH(QByteArray, comment);
    QFETCH(qint64, timestamp);
    QFETCH(QString, file_name);

    const std::optional<minisign::SigningNote> note = minisign::parse_signing_note(comment);
    // No timestamp in the table is negative but the -1 of the refused rows, so the sign alone says
    // whether a note is expected.
    QCOMPARE(note.has_value(), timestamp >= 0);
    if (note) {
        QCOMPARE(note->timestamp, timestamp);
        QCOMPARE(note->file_name, file_name);
    }
}

void TestCatalogueSignature::real_signatures_data()
{
    QTest::addColumn<QString>("release_keys");
    // Of CATALOGUE but where its name says otherwise; see data/minisign/record.sh.
    QTest::addColumn<QString>("signature_file");
    QTest::addColumn<Change>("change");
    // Empty: accepted; otherwise what the refusal says.
    QTest::addColumn<QString>("fault");

    const QString first = QString::fromLatin1(first_key);
    // Two keys as the setting lists them while the maker changes from one to the other; a
    // signature by either has to pass.
    const QString both = first + QLatin1Char(',') + QString::fromLatin1(second_key);
    QTest::newRow("default form") << first << "default" << Change::None << QString();
    QTest::newRow("legacy form") << first << "legacy" << Change::None << QString();
    QTest::newRow("two keys, signed by the second")
        << both << "by-second" << Change::None << QString();
    // Nothing is altered on the way here: the signature was made of a catalogue that differs by
    // one byte, and is checked against CATALOGUE.
    QTest::newRow("one byte of the catalogue changed")
        << first << "of-1.4.3" << Change::None << "does not match the catalogue";
    QTest::newRow("one byte changed, legacy form")
        << first << "of-stablE-legacy" << Change::None << "does not match the catalogue";
    // The signature of the catalogue still matches. Only the global signature covers the comment,
    // so this row fails if that second check is left out.
    QTest::newRow("trusted comment changed")
        << first << "release-comment" << Change::TrustedComment << "trusted comment";
    QTest::newRow("file name in the trusted comment changed")
        << first << "as-beta-notes" << Change::FileName << "not the one that was signed";
    // Both signatures are genuine, but a comment without minisign's note names neither file nor
    // time, so there is nothing to hold against the binding and the catalogue is refused.
    QTest::newRow("a trusted comment of the maker's own")
        << first << "release-comment" << Change::None << "does not say which file was signed";
    // The same key and good signatures, but made for another name: without this check, any file
    // the maker ever signed could stand in for the catalogue.
    QTest::newRow("another file the maker signed")
        << first << "as-beta-notes" << Change::None
        << "made for the file \"beta-notes.json\", not for \"versions.json\"";
    // The signature is valid and for the right file, but older than BINDING's day. The message
    // gives both dates, so a maker can see which side is out of date.
    QTest::newRow("signed before the package's day")
        << first << "made-in-2017" << Change::None << "made on 2017-06-09, before 2026-12-01";
    // Made by the second key while only the first is given, so the refusal is about the key and
    // not about a signature that does not match.
    QTest::newRow("another key") << first << "by-second" << Change::None << "not among the keys";
    QTest::newRow("cut short") << first << "default" << Change::CutShort << "global signature line";
    QTest::newRow("garbage") << first << "default" << Change::Garbage << "comment line";
}

void TestCatalogueSignature::real_signatures()
{
    QFETCH(QString, release_keys);
    QFETCH(QString, signature_file);
    QFETCH(Change, change);
    QFETCH(QString, fault);
    const QByteArray made = recorded(signature_file + QStringLiteral(".minisig"));
    QVERIFY(!made.isEmpty());
    const QByteArray signature = changed(made, change);

    // The keys are the recorded ones and have to parse; if they did not, std::get would throw and
    // the test would fail at this point.
    const auto keys =
        std::get<QList<minisign::PublicKey>>(minisign::parse_public_keys(release_keys));
    const std::optional<QString> found =
        catalogue_signature_fault(CATALOGUE, signature, keys, BINDING);

    // The fault is empty when the signature is accepted. Either way the unexpected outcome is
    // printed: the fault that should not be there, or "(accepted)".
    if (fault.isEmpty())
        QVERIFY2(!found, qPrintable(found.value_or(QString())));
    else
        QVERIFY2(found && found->contains(fault), qPrintable(found.value_or("(accepted)")));

    // The same through the store client: nothing is offered unless the check passes.
    store->put_object(QStringLiteral("versions.json"), CATALOGUE);
    store->put_object(QStringLiteral("versions.json.minisig"), signature);
    FetchedCatalogue fetched;
    // The client prints its refusals, which printed_by() keeps out of the test's output. What they
    // say is compared in the tests further down, so the text is dropped here.
    printed_by([&] {
        fetched = ReleaseManager(config(release_keys), {}, BINDING.signed_since).fetch_versions();
    });
    // Trust and document have to agree: a refused catalogue must not be handed on even though it
    // was fetched whole.
    QCOMPARE(fetched.trust, fault.isEmpty() ? CatalogueTrust::Verified : CatalogueTrust::Refused);
    QCOMPARE(fetched.document.has_value(), fault.isEmpty());
}

void TestCatalogueSignature::binding_follows_the_catalogue_name_and_the_day_data()
{
    QTest::addColumn<QString>("versions_file");
    QTest::addColumn<qint64>("signed_since");
    QTest::addColumn<bool>("accepted");
    // Read from the recorded signature and not written down here, so the two rows on either side
    // of the limit stay right when the signatures are recorded again.
    const qint64 signed_at =
        minisign::parse_signing_note(
            std::get<minisign::Signature>(minisign::parse_signature(recorded("default.minisig")))
                .trusted_comment)
            ->timestamp;
    // The limit itself is still accepted: a signature made in the very second of signed_since
    // passes, and one made a second before it does not.
    QTest::newRow("the second it was made") << "versions.json" << signed_at << true;
    QTest::newRow("a second later") << "versions.json" << signed_at + 1 << false;
    // minisign notes the file's bare name, so only the last part of the store's path is compared;
    // the folder "beta/" does not count.
    QTest::newRow("in a folder of the store") << "beta/versions.json" << signed_at << true;
    QTest::newRow("another name") << "versions-beta.json" << signed_at << false;
}

void TestCatalogueSignature::binding_follows_the_catalogue_name_and_the_day()
{
    QFETCH(QString, versions_file);
    QFETCH(qint64, signed_since);
    QFETCH(bool, accepted);
    const auto keys = std::get<QList<minisign::PublicKey>>(
        minisign::parse_public_keys(QString::fromLatin1(first_key)));

    const std::optional<QString> fault = catalogue_signature_fault(
        CATALOGUE, recorded("default.minisig"), keys, {versions_file, signed_since});
    // Exactly one of the two may hold, a fault or acceptance, so a single comparison serves the
    // rows of both kinds.
    QVERIFY2(fault.has_value() != accepted, qPrintable(fault.value_or("(accepted)")));
}

void TestCatalogueSignature::key_ids_read_as_minisign_prints_them_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("signed_by_it");
    QTest::addColumn<QString>("other_key");
    // The signature is checked against the key that did not make it, because only then does the
    // refusal name the signing key.
    QTest::newRow("first") << "first"
                           << "default"
                           << "second";
    QTest::newRow("second") << "second"
                            << "by-second"
                            << "first";
}

// minisign names a key by its id, "minisign public key 60C0A128DB4B7128" in its .pub file: a
// refusal that names the key the catalogue was signed with names it so.
void TestCatalogueSignature::key_ids_read_as_minisign_prints_them()
{
    QFETCH(QString, key);
    QFETCH(QString, signed_by_it);
    QFETCH(QString, other_key);
    const QList<QByteArray> pub = recorded(key + QStringLiteral(".pub")).split('\n');
    const QByteArray comment = "untrusted comment: minisign public key ";
    QVERIFY(pub.value(0).startsWith(comment));
    const QString printed = QString::fromLatin1(pub.value(0).mid(comment.size()).trimmed());
    const std::optional<minisign::PublicKey> read = minisign::parse_public_key(pub.value(1));
    QVERIFY(read);
    // The expected text is what minisign printed itself, so the order in which the id's bytes are
    // written is tested too, and not only their digits.
    QCOMPARE(minisign::key_id_text(read->key_id), printed);

    const QByteArray other = recorded(other_key + QStringLiteral(".pub")).split('\n').value(1);
    // The id in the message comes from the signature file, as the only key given here is the other
    // one. The maker can compare it with the .pub files to find the key that was used.
    const std::optional<QString> fault =
        catalogue_signature_fault(CATALOGUE, recorded(signed_by_it + QStringLiteral(".minisig")),
                                  std::get<QList<minisign::PublicKey>>(
                                      minisign::parse_public_keys(QString::fromLatin1(other))),
                                  BINDING);
    QVERIFY2(fault && fault->contains(printed), qPrintable(fault.value_or("(accepted)")));
}

void TestCatalogueSignature::signed_catalogue_is_offered_as_verified()
{
    store->put_object(QStringLiteral("versions.json"), CATALOGUE);
    store->put_object(QStringLiteral("versions.json.minisig"),
                      recorded(QStringLiteral("default.minisig")));
    FetchedCatalogue fetched;

    const QString printed = printed_by([&] {
        fetched = ReleaseManager(config(QString::fromLatin1(first_key)), {}, BINDING.signed_since)
                      .fetch_versions();
    });

    QCOMPARE(fetched.trust, CatalogueTrust::Verified);
    QVERIFY(fetched.document.has_value());
    QCOMPARE(*fetched.document, QJsonDocument::fromJson(CATALOGUE));
    // A catalogue that passes leaves nothing on the standard output.
    QCOMPARE(printed, QString());
    // The signature comes by the same authenticated way as the catalogue.
    const QList<StoreRequest> requests = store->requests();
    // Two requests and no more, the catalogue first and its signature second; the next lines rely
    // on that order.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[1].path,
             QStringLiteral("/storage/v1/object/authenticated/firmware/versions.json.minisig"));
    QCOMPARE(requests[1].headers.value("authorization"), QByteArray("Bearer token"));
    QCOMPARE(requests[1].headers.value("apikey"), QByteArray("key"));
}

void TestCatalogueSignature::refused_catalogue_offers_nothing_and_says_why_data()
{
    QTest::addColumn<QString>("release_keys");
    QTest::addColumn<bool>("signature_served");
    QTest::addColumn<QString>("reason");

    QTest::newRow("signature missing")
        << QString::fromLatin1(first_key) << false << "missing from the store (HTTP 404)";
    // The good signature is in the store, so the refusal can only come from the setting. A key
    // that cannot be read must not count as no key, which would switch the check off.
    QTest::newRow("release key unusable")
        << "RWQ-not-a-key" << true << "entry 1 of RELEASE_PUBLIC_KEY";
}

void TestCatalogueSignature::refused_catalogue_offers_nothing_and_says_why()
{
    QFETCH(QString, release_keys);
    QFETCH(bool, signature_served);
    QFETCH(QString, reason);
    store->put_object(QStringLiteral("versions.json"), CATALOGUE);
    // Left out, the store answers 404 for the signature; the catalogue itself is still served.
    if (signature_served)
        store->put_object(QStringLiteral("versions.json.minisig"),
                          recorded(QStringLiteral("default.minisig")));
    FetchedCatalogue fetched;

    const QString printed =
        printed_by([&] { fetched = ReleaseManager(config(release_keys)).fetch_versions(); });

    QCOMPARE(fetched.trust, CatalogueTrust::Refused);
    QVERIFY(!fetched.document);
    const QStringList lines = printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The reason is told once, on a single line that begins with the name of the signature file.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith("Could not verify the firmware releases (versions.json.minisig)"),
             qPrintable(lines[0]));
    QVERIFY2(lines[0].contains(reason), qPrintable(lines[0]));
}

// Without a release key the catalogue is offered, but marked as Unchecked, so the caller can tell
// it from a verified one. The signature is not even requested, as the list of one path shows.
void TestCatalogueSignature::without_a_key_nothing_is_checked()
{
    store->put_object(QStringLiteral("versions.json"), CATALOGUE);
    FetchedCatalogue fetched;

    printed_by([&] { fetched = ReleaseManager(config(QString())).fetch_versions(); });

    QCOMPARE(fetched.trust, CatalogueTrust::Unchecked);
    QVERIFY(fetched.document.has_value());
    QCOMPARE(store->requested_paths(),
             QStringList{"/storage/v1/object/authenticated/firmware/versions.json"});
}

void TestCatalogueSignature::release_without_every_digest_is_refused_before_its_download_data()
{
    QTest::addColumn<QJsonObject>("digests");
    QTest::addColumn<QString>("named");

    // A SHA-256 digest is 32 bytes, so 64 hexadecimal digits. Any digest of that form will do,
    // because the release is refused before a file could be compared with it.
    const QString hex(64, QLatin1Char('a'));
    QTest::newRow("no digests") << QJsonObject{} << "bootloader, partitions, firmware";
    QTest::newRow("firmware's missing")
        << QJsonObject{{"bootloader", hex}, {"partitions", hex}} << "firmware";
}

void TestCatalogueSignature::release_without_every_digest_is_refused_before_its_download()
{
    QFETCH(QJsonObject, digests);
    QFETCH(QString, named);
    QJsonObject release{{"version", "1.4.2"}, {"path", "releases/1.4.2"}};
    // With no digests the key is absent from the record altogether, as in a catalogue written
    // without them.
    if (!digests.isEmpty())
        release.insert(QStringLiteral("sha256"), digests);
    QTemporaryDir target;

    // Stays empty if download_release() does not throw, so a release that is let through fails the
    // first check below.
    QString message;
    try {
        ReleaseManager(config(QString::fromLatin1(first_key)))
            .download_release(release, target.path());
    } catch (const UserFacingError &error) {
        message = error.message();
    }

    // "its " before the names and the comma after them hold the list from both ends: in the second
    // row "firmware" has to be the only file named.
    QVERIFY2(message.contains("the signed catalogue gives no SHA-256 for its " + named + ","),
             qPrintable(message));
    // Refused before anything was done: no request reached the store and the target folder is
    // still empty.
    QVERIFY(store->requested_paths().isEmpty());
    QVERIFY(QDir(target.path()).isEmpty());
}

// No window is needed here, but the store and its client use the network, which needs the core
// application object this macro creates.
QTEST_GUILESS_MAIN(TestCatalogueSignature)
#include "test_catalogue_signature.moc"
