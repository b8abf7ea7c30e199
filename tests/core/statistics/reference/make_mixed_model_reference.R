# Reference values of the mixed models, from R's nlme, lme4 and lmerTest, written as the C++
# header mixed_model_reference.h beside this script, which the tests read (they need no R).
# Regenerate with (Debian: r-base-core r-cran-nlme r-cran-lme4 r-cran-lmertest):
#   cd tests/core/statistics/reference && Rscript make_mixed_model_reference.R
# The cohorts are synthetic, drawn here with fixed seeds; values are rounded to 0.001 mm so
# that the header holds them exactly. Expected values have ten significant digits.
suppressPackageStartupMessages({
  library(nlme); library(lme4); library(lmerTest); library(numDeriv)
})

num <- function(x) ifelse(is.na(x), "NAN", sprintf("%.10g", x))
vec <- function(x) paste0("{", paste(num(x), collapse = ", "), "}")

# ---- Mixed model for repeated measures ---------------------------------------------------
# Cell means (value ~ 0 + group:follow-up, empty cells dropped), unstructured covariance
# (corSymm + varIdent), REML, by nlme::gls. nlme has no Satterthwaite df, so they are computed
# here as lmerTest does for lmer fits: the REML deviance -2 log L and the covariance Phi of the
# cell means as functions of the covariance elements (lower triangle), A = 2 H^-1 with H the
# Hessian of the deviance, df = 2 (c'Phi c)^2 / (g'A g), g_k = c' dPhi/dk c (numDeriv).

simulate_mmrm <- function(seed, sizes, missing = 0.15, drop_cell = NULL, one_value = 0) {
  set.seed(seed)
  months <- c(3, 6, 12, 24)
  means <- rbind(c(0.10, 0.15, 0.20, 0.25), c(0.12, 0.22, 0.35, 0.50), c(0.05, 0.09, 0.14, 0.18))
  sds <- c(0.08, 0.10, 0.13, 0.17)
  corr <- outer(1:4, 1:4, function(a, b) 0.75^abs(a - b))
  chol_sigma <- chol(diag(sds) %*% corr %*% diag(sds))
  rows <- list(); hip <- 0
  for (g in seq_along(sizes)) for (i in seq_len(sizes[g])) {
    y <- means[g, ] + drop(rnorm(4) %*% chol_sigma)
    keep <- runif(4) > missing
    if (hip < one_value) { keep[] <- FALSE; keep[sample(4, 1)] <- TRUE }
    if (!any(keep)) keep[sample(4, 1)] <- TRUE
    if (!is.null(drop_cell) && g - 1 == drop_cell[1]) keep[drop_cell[2] + 1] <- FALSE
    if (!any(keep)) keep[1] <- TRUE
    rows[[length(rows) + 1]] <- data.frame(hip = hip, group = g - 1, followUp = which(keep) - 1,
                                           value = round(y[keep], 3))
    hip <- hip + 1
  }
  d <- do.call(rbind, rows)
  d$visit <- factor(d$followUp, levels = 0:3)
  d$cell <- interaction(d$group, d$followUp, drop = TRUE, lex.order = TRUE)
  d
}

mmrm_pieces <- function(d, sigma) {
  X <- model.matrix(~ 0 + cell, d)
  p <- ncol(X); info <- matrix(0, p, p); score <- rep(0, p); logdet <- 0
  for (h in unique(d$hip)) {
    r <- which(d$hip == h); s <- d$followUp[r] + 1
    vi <- solve(sigma[s, s, drop = FALSE])
    logdet <- logdet + determinant(sigma[s, s, drop = FALSE])$modulus
    info <- info + t(X[r, , drop = FALSE]) %*% vi %*% X[r, , drop = FALSE]
    score <- score + t(X[r, , drop = FALSE]) %*% vi %*% d$value[r]
  }
  phi <- solve(info); beta <- drop(phi %*% score); quad <- 0
  for (h in unique(d$hip)) {
    r <- which(d$hip == h); s <- d$followUp[r] + 1
    e <- d$value[r] - X[r, , drop = FALSE] %*% beta
    quad <- quad + drop(t(e) %*% solve(sigma[s, s, drop = FALSE]) %*% e)
  }
  dev <- (nrow(d) - p) * log(2 * pi) + logdet + determinant(info)$modulus + quad
  list(deviance = as.numeric(dev), beta = beta, phi = phi, X = X)
}

fit_mmrm <- function(d) {
  fit <- gls(value ~ 0 + cell, data = d, method = "REML",
             correlation = corSymm(form = ~ as.integer(visit) | hip),
             weights = varIdent(form = ~ 1 | visit),
             control = glsControl(maxIter = 500, msMaxIter = 500, tolerance = 1e-12,
                                  msTol = 1e-14, returnObject = TRUE))
  full <- d$hip[ave(d$followUp, d$hip, FUN = length) == 4][1]
  sigma <- getVarCov(fit, individual = as.character(full))
  sigma <- matrix(as.numeric(sigma), 4, 4)
  pieces <- mmrm_pieces(d, sigma)
  # The deviance written out above is nlme's REML criterion; stop if they part.
  nlme_loglik <- as.numeric(logLik(fit))
  if (abs(-pieces$deviance / 2 - nlme_loglik) > 1e-10 * abs(nlme_loglik))
    stop("REML criterion differs from nlme")
  if (max(abs(pieces$beta - coef(fit))) > 1e-10) stop("cell means differ from nlme")
  lower <- which(lower.tri(sigma, diag = TRUE))
  with_elements <- function(x) { s <- sigma; s[lower] <- x; s[upper.tri(s)] <- t(s)[upper.tri(s)]; s }
  # numDeriv's default first step, a tenth of each element, can leave the positive definite
  # covariances; a hundredth keeps within them and Richardson's extrapolation still converges.
  steps <- list(d = 0.01, eps = 1e-4, r = 4, v = 2)
  hess <- numDeriv::hessian(function(x) mmrm_pieces(d, with_elements(x))$deviance, sigma[lower],
                            method.args = steps)
  jac <- numDeriv::jacobian(function(x) as.vector(mmrm_pieces(d, with_elements(x))$phi),
                            sigma[lower], method.args = steps)
  A <- 2 * solve(hess)
  df_of <- function(cvec) {
    g <- apply(jac, 2, function(col) drop(t(cvec) %*% matrix(col, length(cvec)) %*% cvec))
    v <- drop(t(cvec) %*% pieces$phi %*% cvec)
    2 * v^2 / drop(t(g) %*% A %*% g)
  }
  cells <- levels(d$cell); means <- list(); diffs <- list()
  column <- function(g, t) match(paste0(g, ".", t), cells)
  for (k in seq_along(cells)) {
    cvec <- replace(rep(0, length(cells)), k, 1)
    gt <- as.integer(strsplit(cells[k], ".", fixed = TRUE)[[1]])
    means[[k]] <- c(gt, pieces$beta[k], sqrt(pieces$phi[k, k]), df_of(cvec))
  }
  for (g in setdiff(unique(d$group), 0)) for (t in 0:3) {
    a <- column(g, t); b <- column(0, t)
    if (is.na(a) || is.na(b)) next
    cvec <- rep(0, length(cells)); cvec[a] <- 1; cvec[b] <- -1
    diffs[[length(diffs) + 1]] <- c(g, t, sum(cvec * pieces$beta),
                                   sqrt(drop(t(cvec) %*% pieces$phi %*% cvec)), df_of(cvec))
  }
  list(sigma = sigma, loglik = -pieces$deviance / 2, means = means, diffs = diffs)
}

mmrm_case <- function(name, d, groups) {
  f <- fit_mmrm(d)
  cell_rows <- function(rows) paste0("{", paste(sapply(rows, function(r)
    sprintf("{%d, %d, %s, %s, %s, %s}", r[1], r[2], num(r[3]), num(r[4]), num(r[5]),
            num(2 * pt(-abs(r[3] / r[4]), r[5])))), collapse = ",\n      "), "}")
  c(sprintf("  {\"%s\", %d, 4,", name, groups),
    paste0("   {", paste(sprintf("{%d, %d, %d, %s}", d$hip, d$group, d$followUp, num(d$value)),
                         collapse = ", "), "},"),
    paste0("   ", vec(t(f$sigma)), ","),
    paste0("   ", num(f$loglik), ","),
    paste0("   ", cell_rows(f$means), ","),
    paste0("   ", cell_rows(f$diffs), "},"))
}

# ---- Growth model ------------------------------------------------------------------------
# value ~ group * f(t) + (1 + f(t) | hip) by lme4::lmer (NLopt's BOBYQA, tight tolerances),
# Satterthwaite df from lmerTest. f(t) = months, log(1 + months), or min(t, 12) and
# max(t - 12, 0) with random intercept and both slopes.

simulate_growth <- function(seed, sizes, slope_sd = 0.04, missing = 0.1) {
  set.seed(seed)
  planned <- c(1.5, 3, 6, 12, 24, 36, 48)
  rows <- list(); hip <- 0
  for (g in seq_along(sizes)) for (i in seq_len(sizes[g])) {
    t <- planned * runif(length(planned), 0.9, 1.1)
    t <- round(t[runif(length(t)) > missing], 2)
    if (length(t) == 0) t <- round(planned[1], 2)
    a <- rnorm(1, 0, 0.05); b <- c(0.08, 0.12, 0.06)[g] + rnorm(1, 0, slope_sd)
    y <- a + b * log1p(t) + rnorm(length(t), 0, 0.05)
    rows[[length(rows) + 1]] <- data.frame(hip = hip, group = g - 1, months = t, value = round(y, 3))
    hip <- hip + 1
  }
  d <- do.call(rbind, rows)
  d$group_f <- factor(d$group); d$hip_f <- factor(d$hip)
  d$lt <- log1p(d$months); d$s1 <- pmin(d$months, 12); d$s2 <- pmax(d$months - 12, 0)
  d
}

growth_formulas <- list(
  Months = value ~ group_f * months + (1 + months | hip_f),
  LogMonths = value ~ group_f * lt + (1 + lt | hip_f),
  Spline12 = value ~ group_f * (s1 + s2) + (1 + s1 + s2 | hip_f))
# At a boundary the optimisers can stop at different points: each fit is made with three and
# the one of the highest likelihood kept.
controls <- list(
  nloptwrap = lmerControl(optimizer = "nloptwrap", calc.derivs = FALSE,
                          optCtrl = list(xtol_rel = 1e-12, ftol_abs = 1e-15, maxeval = 1e5)),
  bobyqa = lmerControl(optimizer = "bobyqa", calc.derivs = FALSE,
                       optCtrl = list(rhoend = 1e-12, maxfun = 1e5)),
  Nelder_Mead = lmerControl(optimizer = "Nelder_Mead", calc.derivs = FALSE,
                            optCtrl = list(FtolAbs = 1e-15, XtolRel = 1e-12, maxfun = 1e5)))
control <- controls$nloptwrap

best_fit <- function(formula, d, reml, fitter = lme4::lmer) {
  fits <- lapply(controls, function(ctl) fitter(formula, data = d, REML = reml, control = ctl))
  fits[[which.max(sapply(fits, function(m) as.numeric(logLik(m))))]]
}

growth_fit <- function(d, f) {
  fit <- best_fit(growth_formulas[[f]], d, TRUE, lmerTest::lmer)
  ml <- best_fit(growth_formulas[[f]], d, FALSE)
  theta <- as.numeric(sprintf("%.10g", getME(fit, "theta")))
  devfun <- lme4::lmer(growth_formulas[[f]], data = d, REML = TRUE, control = control,
                       devFunOnly = TRUE)
  criterion <- devfun(theta)
  beta_at <- environment(devfun)$pp$beta(1)
  co <- summary(fit)$coefficients
  vc <- as.matrix(Matrix::bdiag(VarCorr(fit)))
  sprintf("     {TimeFunction::%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s,\n      %s},",
          f, vec(theta), num(sigma(fit)), num(criterion), vec(beta_at),
          num(as.numeric(logLik(fit))), vec(co[, "Estimate"]), vec(co[, "Std. Error"]),
          vec(co[, "df"]), vec(vc), num(as.numeric(logLik(ml))), num(AIC(ml)),
          ifelse(isSingular(fit), "true", "false"), growth_curve(fit, d))
}

# The mean curve of each group at 3, 12 and 36 months where the group has values before and
# after: lmerTest's contest1D of the design row, Satterthwaite df, 95 % interval.
growth_curve <- function(fit, d) {
  rows <- c()
  for (g in sort(unique(d$group))) for (t in c(3, 12, 36)) {
    span <- range(d$months[d$group == g])
    if (t < span[1] || t > span[2]) next
    nd <- data.frame(group_f = factor(g, levels = levels(d$group_f)), months = t, lt = log1p(t),
                     s1 = min(t, 12), s2 = max(t - 12, 0))
    L <- model.matrix(delete.response(terms(fit)), nd)
    e <- lmerTest::contest1D(fit, drop(L), confint = TRUE)
    rows <- c(rows, sprintf("{%d, %s, %s, %s, %s, %s, %s}", g, num(t), num(e$Estimate),
                            num(e$`Std. Error`), num(e$df), num(e$lower), num(e$upper)))
  }
  paste0("{", paste(rows, collapse = ", "), "}")
}

growth_case <- function(name, d, groups, fs = names(growth_formulas)) {
  c(sprintf("  {\"%s\", %d,", name, groups),
    paste0("   {", paste(sprintf("{%d, %d, %s, %s}", d$hip, d$group, num(d$months), num(d$value)),
                         collapse = ", "), "},"),
    "   {", sapply(fs, function(f) growth_fit(d, f)), "   }},")
}

# A cohort whose slopes do not vary: the random slope's variance goes to zero.
singular_seed <- function() {
  for (seed in 100:200) {
    d <- simulate_growth(seed, c(6, 6), slope_sd = 0)
    fit <- lme4::lmer(growth_formulas$Months, data = d, control = control)
    if (isSingular(fit)) return(seed)
  }
  stop("no singular cohort")
}

header <- c(
  "// Generated by make_mixed_model_reference.R (see there how to run it); do not edit.",
  "// Synthetic cohorts and the estimates R's nlme, lme4 and lmerTest give for them.",
  "#pragma once", "", "#include <cmath>", "#include <vector>", "",
  "#include \"core/statistics/growth_model.h\"", "#include \"core/statistics/mmrm.h\"", "",
  "namespace oskaplot::reference {", "",
  "struct MmrmCellReference {", "    int group, followUp;",
  "    double estimate, standardError, degreesOfFreedom;",
  "    double pValue;  // two-sided, of zero", "};", "",
  "struct MmrmReference {", "    const char* name;", "    int groupCount, followUpCount;",
  "    std::vector<MmrmValue> values;", "    std::vector<double> covariance;  // row by row",
  "    double remlLogLikelihood;",
  "    std::vector<MmrmCellReference> means, differences;  // differences from group 0", "};", "",
  "// lme4's parameters: theta the relative Cholesky factor, column by column; fixed effects",
  "// in R's order; the random effects' covariance row by row.",
  "struct GrowthCurveReference {", "    int group;",
  "    double months, estimate, standardError, degreesOfFreedom, lower, upper;", "};", "",
  "struct GrowthFitReference {", "    TimeFunction timeFunction;", "    std::vector<double> theta;",
  "    double sigma;", "    double remlCriterionAtTheta;", "    std::vector<double> fixedEffectsAtTheta;",
  "    double remlLogLikelihood;", "    std::vector<double> fixedEffects, standardErrors, degreesOfFreedom;",
  "    std::vector<double> randomCovariance;", "    double mlLogLikelihood, mlAic;", "    bool singular;",
  "    std::vector<GrowthCurveReference> curve;", "};", "",
  "struct GrowthReference {", "    const char* name;", "    int groupCount;",
  "    std::vector<GrowthValue> values;", "    std::vector<GrowthFitReference> fits;", "};", "",
  "// clang-format off",
  "inline const std::vector<MmrmReference> kMmrmReferences = {",
  mmrm_case("ThreeGroupsMissingFollowUps", simulate_mmrm(27, c(10, 12, 9), one_value = 2), 3),
  mmrm_case("OneHipGroup", simulate_mmrm(28, c(12, 11, 1)), 3),
  mmrm_case("EmptyCell", simulate_mmrm(29, c(10, 10, 8), drop_cell = c(2, 3)), 3),
  "};", "",
  "inline const std::vector<GrowthReference> kGrowthReferences = {",
  growth_case("ThreeGroups", simulate_growth(31, c(10, 12, 9)), 3),
  growth_case("OneHipGroup", simulate_growth(32, c(10, 10, 1)), 3, c("Months", "LogMonths")),
  growth_case("SingularFit", simulate_growth(singular_seed(), c(6, 6), slope_sd = 0), 2, "Months"),
  "};", "// clang-format on", "", "}  // namespace oskaplot::reference")
writeLines(header, "mixed_model_reference.h")
