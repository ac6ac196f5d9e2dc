/*
 * Turns each refusal into a fault holding just a status and a JSON body, leaving delivery whole
 * and the other fields at their defaults. The state answers its own refusals from this table, and
 * the same fault can be set on an object to force that answer.
 */
#include "fake_store/store_fault.h"

StoreFault refusal_fault(StoreRefusal refusal)
{
    switch (refusal) {
    // respond_to() never picks this one itself, as it does not look inside tokens; it is sent only
    // when set as an object's fault. The backslashes stay in the raw string, where JSON needs them
    // to escape the quotes.
    case StoreRefusal::TokenExpired:
        return {.status = 400,
                .body =
                    R"({"statusCode":"403","error":"Unauthorized",)"
                    R"("message":"\"exp\" claim timestamp check failed","code":"AccessDenied"})"};
    case StoreRefusal::TokenSignedWithOtherSecret:
        return {.status = 400,
                .body = R"({"statusCode":"403","error":"Unauthorized",)"
                        R"("message":"signature verification failed","code":"AccessDenied"})"};
    case StoreRefusal::TokenNotAJwt:
        return {.status = 400,
                .body = R"({"statusCode":"403","error":"Unauthorized",)"
                        R"("message":"Invalid Compact JWS","code":"AccessDenied"})"};
    case StoreRefusal::NoAuthorizationHeader:
        return {.status = 400,
                .body = R"({"statusCode":"400","error":"Error","message":"headers must have )"
                        R"(required property 'authorization'","code":"InvalidRequest"})"};
    // Also the answer to an anonymous request for any object in the bucket, present or not.
    case StoreRefusal::ObjectMissing:
        return {.status = 400,
                .body = R"({"statusCode":"404","error":"not_found","message":"Object not found",)"
                        R"("code":"NoSuchKey"})"};
    case StoreRefusal::BucketMissing:
        return {.status = 400,
                .body = R"({"statusCode":"404","error":"Bucket not found",)"
                        R"("message":"Bucket not found","code":"NoSuchBucket"})"};
    case StoreRefusal::DatabaseDown:
        return {.status = 500,
                .body = R"({"statusCode":"500","error":"Internal",)"
                        R"("message":"Internal Server Error","code":"InternalError"})"};
    // The gateway's bodies carry no `statusCode`, so a client has only the HTTP status and the
    // message to go by.
    case StoreRefusal::ApiKeyMissing:
        return {.status = 401, .body = R"({"message":"No API key found in request"})"};
    case StoreRefusal::ApiKeyInvalid:
        return {.status = 401, .body = R"({"message":"Invalid API key"})"};
    case StoreRefusal::NoRoute:
        return {.status = 404, .body = R"({"message":"no Route matched with those values"})"};
    }
    // Reached only by a value outside the enum. Its status of 0, set as a fault, means the object
    // is served normally.
    return {};
}
