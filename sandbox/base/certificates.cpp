/*
 * Makes a certificate authority and a server certificate with OpenSSL, and writes both and the
 * server's key as PEM files. The authority's key stays in memory and is gone when the constructor
 * returns, so nothing more can be signed with it. A failed step ends the process through
 * require(), so a constructed object has all its files.
 */
#include "sandbox/base/certificates.h"

#include <QSslConfiguration>
#include <QUuid>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>

namespace Sandbox {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
using Output = std::unique_ptr<BIO, decltype(&BIO_free)>;

constexpr long day = 24L * 60 * 60;

void require(bool succeeded)
{
    if (!succeeded)
        qFatal("Cannot make the sandbox's certificates");
}

Key makeKey()
{
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    require(key != nullptr);
    return key;
}

// The result has no issuer or signature yet. Extensions come next and sign() last, because the
// signature covers them. It is valid from a day ago, which tolerates a clock that is a little
// behind, until 30 days ahead.
Certificate makeCertificate(const QByteArray &name, long serial, const Key &key)
{
    Certificate certificate(X509_new(), X509_free);
    X509 *x509 = certificate.get();
    require(x509 && X509_set_version(x509, X509_VERSION_3) && ASN1_INTEGER_set(X509_get_serialNumber(x509), serial)
            && X509_gmtime_adj(X509_getm_notBefore(x509), -day) && X509_gmtime_adj(X509_getm_notAfter(x509), 30 * day)
            && X509_set_pubkey(x509, key.get())
            && X509_NAME_add_entry_by_txt(X509_get_subject_name(x509), "CN", MBSTRING_ASC,
                                          reinterpret_cast<const uchar *>(name.constData()), -1, -1, 0));
    return certificate;
}

// The value is in the notation of OpenSSL's configuration files, where a leading "critical," marks
// the extension as critical. The certificate takes a copy, so ours is freed here.
void addExtension(const Certificate &certificate, int id, const QByteArray &value)
{
    const std::unique_ptr<X509_EXTENSION, decltype(&X509_EXTENSION_free)> extension(
        X509V3_EXT_conf_nid(nullptr, nullptr, id, value.constData()), X509_EXTENSION_free);
    require(extension && X509_add_ext(certificate.get(), extension.get(), -1));
}

void sign(const Certificate &certificate, const Certificate &issuer, const Key &issuerKey)
{
    // X509_sign() returns the signature's size, hence the comparison. The authority is its own
    // issuer.
    require(X509_set_issuer_name(certificate.get(), X509_get_subject_name(issuer.get()))
            && X509_sign(certificate.get(), issuerKey.get(), EVP_sha256()) > 0);
}

Output create(const QString &path)
{
    Output output(BIO_new_file(QFile::encodeName(path).constData(), "w"), BIO_free);
    require(output != nullptr);
    return output;
}

} // namespace

Certificates::Certificates(const QByteArray &serverNames)
{
    require(m_folder.isValid());

    // Authorities are looked up by name, so two in one process need different ones.
    const Key caKey = makeKey();
    const Certificate ca = makeCertificate("Sandbox CA " + QUuid::createUuid().toByteArray(QUuid::Id128), 1, caKey);
    addExtension(ca, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca, NID_key_usage, "critical,keyCertSign");
    sign(ca, ca, caKey);

    const Key serverKey = makeKey();
    const Certificate server = makeCertificate("Sandbox server", 2, serverKey);
    // Clients check the host against these names, not against the common name "Sandbox server".
    addExtension(server, NID_subject_alt_name, serverNames);
    addExtension(server, NID_ext_key_usage, "serverAuth");
    sign(server, ca, caKey);

    // The temporary outputs are closed at the end of this statement, which completes the files.
    // The key is written without encryption.
    require(
        PEM_write_bio_X509(create(caFile()).get(), ca.get())
        && PEM_write_bio_X509(create(certificateFile()).get(), server.get())
        && PEM_write_bio_PrivateKey(create(keyFile()).get(), serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr));
}

void Certificates::trust() const
{
    // This is a copy, so it has to be set again to take effect, and then only for connections
    // configured later.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    require(configuration.addCaCertificates(caFile()));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace Sandbox
